// The review database's tables, made once and checked at every opening (PRAGMA user_version
// holds the schema's version).
//
//   settings(key, value)          the account's review settings
//   review_log(...)               one line per grade, in order: what replaying it needs (word,
//                                 time, the UTC offset and learner day then, grade, retention
//                                 in force) and what the statistics count by (source, the
//                                 state and interval before, the interval given, whether it
//                                 was the word's first review of its day)
//   word_state(word, ...)         each word's schedule, the log's replay
//
// The log's index on (day, first_of_day, state_before, interval_before, grade) covers the
// per-day counts, the daily limits and the retention of well-known words without reading the
// table; word_state's index on (due_day, scheduled_days) covers the due counts and forecast.
#pragma once

#include "review/review_messages.h"
#include "review/sqlite_db.h"

namespace lexi::review {

// Creates the tables in a new, empty database and sets its version.
bool createSchema(const Database& db);
// Ok for a database of our schema, Damaged (not SQLite, not ours, or its tables are damaged),
// NewerVersion or Busy. Writes nothing.
StoreError checkSchema(const Database& db);
// The status and text for an SQLite result code.
StoreError storeError(int sqliteCode, const QString& detail = {});

} // namespace lexi::review
