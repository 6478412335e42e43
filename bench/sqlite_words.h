// An in-memory SQLite database of a library's words and its prepared query: the benchmarks'
// reference for searches, closed when the last holder lets go.
#pragma once

#include <sqlite3.h>

namespace lexibench {

struct SqliteWords {
    sqlite3* db = nullptr;
    sqlite3_stmt* query = nullptr;
    SqliteWords() = default;
    SqliteWords(const SqliteWords&) = delete;
    SqliteWords& operator=(const SqliteWords&) = delete;
    ~SqliteWords() {
        sqlite3_finalize(query);
        sqlite3_close(db);
    }
};

} // namespace lexibench
