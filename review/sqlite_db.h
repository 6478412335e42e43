// Thin owners of an SQLite connection and its statements, so no path through the store leaks
// one or forgets a reset.
#pragma once

#include <QString>
#include <sqlite3.h>

#include <cstdint>
#include <utility>

namespace lexi::review {

class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, const char* sql, bool keep = false);
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(Statement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}
    Statement& operator=(Statement&& other) noexcept {
        std::swap(stmt_, other.stmt_);
        return *this;
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool valid() const { return stmt_ != nullptr; }
    // Unbinds nothing: every use binds all its parameters again.
    Statement& reset() {
        sqlite3_reset(stmt_);
        return *this;
    }
    Statement& bind(int i, int64_t v) {
        sqlite3_bind_int64(stmt_, i, v);
        return *this;
    }
    Statement& bind(int i, int32_t v) { return bind(i, static_cast<int64_t>(v)); }
    Statement& bind(int i, double v) {
        sqlite3_bind_double(stmt_, i, v);
        return *this;
    }
    Statement& bind(int i, const QString& v);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step() { return sqlite3_step(stmt_); }
    int64_t int64(int i) const { return sqlite3_column_int64(stmt_, i); }
    int32_t int32(int i) const { return static_cast<int32_t>(sqlite3_column_int64(stmt_, i)); }
    double real(int i) const { return sqlite3_column_double(stmt_, i); }
    QString text(int i) const;
    int type(int i) const { return sqlite3_column_type(stmt_, i); }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

class Database {
public:
    Database() = default;
    explicit Database(sqlite3* db) : db_(db) {}
    ~Database() { sqlite3_close_v2(db_); }
    Database(Database&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}
    Database& operator=(Database&& other) noexcept {
        std::swap(db_, other.db_);
        return *this;
    }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* get() const { return db_; }
    // Runs statements without results; the SQLite result code.
    int exec(const char* sql) const { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    // The first column of the first row as a number; fallback when there is none or on error.
    int64_t scalar(const char* sql, int64_t fallback = -1) const;
    QString lastError() const { return QString::fromUtf8(sqlite3_errmsg(db_)); }
    int lastCode() const { return sqlite3_extended_errcode(db_); }

private:
    sqlite3* db_ = nullptr;
};

} // namespace lexi::review
