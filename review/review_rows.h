// The review database's rows as the store's values: the column lists the statements share,
// reading a row (refusing values no store writes, so an edited or damaged row never reaches
// the scheduler) and binding one.
#pragma once

#include "review/review_records.h"
#include "review/sqlite_db.h"

namespace lexi::review {

// word_state's columns in the order readState and bindState use.
#define LEXI_STATE_COLUMNS                                                                         \
    "word, main, state, stability, difficulty, due, due_day, last_review, last_day, reps, "        \
    "lapses, learning_step, scheduled_days"
// review_log's columns in the order readLog and bindLog use (id first, not bound).
#define LEXI_LOG_COLUMNS                                                                           \
    "id, word, main, time, utc_offset, day, grade, source, retention, state_before, "              \
    "elapsed_days, interval_before, scheduled_days, first_of_day"

bool readState(const Statement& s, WordState& out);
void bindState(Statement& s, const WordState& state);
bool readLog(const Statement& s, LogEntry& out);
// Binds every column but id, from parameter 1.
void bindLog(Statement& s, const LogEntry& entry);

// The schedule a log line leaves, given the word's schedule before it.
WordState applyLogEntry(const Fsrs& fsrs, const WordState* before, const LogEntry& entry);

} // namespace lexi::review
