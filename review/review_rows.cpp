/*
 * Converts between SQLite rows and the store's WordState and LogEntry values by column position,
 * in the orders LEXI_STATE_COLUMNS and LEXI_LOG_COLUMNS fix, and applies one log line to a word's
 * schedule. The readers check values against the ranges a store writes and return false otherwise,
 * which the shown callers report as Damaged. applyLogEntry rebuilds a schedule from only what a
 * log line keeps, seeding grade-0 lines and passing graded ones through Fsrs::next.
 */
#include "review/review_rows.h"

#include "review/review_clock.h"
#include "review/seeding.h"

#include <cmath>

namespace lexi::review {

namespace {

// Inclusive bounds; isfinite rejects NaN and infinities before the range test.
bool plausible(double x, double low, double high) {
    return std::isfinite(x) && x >= low && x <= high;
}

} // namespace

bool readState(const Statement& s, WordState& out) {
    const int32_t state = s.int32(2);
    // Checked before the cast, so an unknown number never becomes a CardState.
    if (!validState(state))
        return false;
    out.word = s.int32(0);
    out.main = s.int32(1);
    out.card.state = static_cast<CardState>(state);
    out.card.stability = s.real(3);
    out.card.difficulty = s.real(4);
    out.card.due = s.int64(5);
    out.dueDay = s.int32(6);
    out.card.lastReview = s.int64(7);
    out.lastDay = s.int32(8);
    out.card.reps = s.int32(9);
    out.card.lapses = s.int32(10);
    out.card.learningStep = s.int32(11);
    out.card.scheduledDays = s.int32(12);
    // What a store writes: a scheduled word has a stability and a difficulty in range.
    return out.word > 0 && out.card.state != CardState::New &&
           plausible(out.card.stability, 0.001, 36'500) && plausible(out.card.difficulty, 1, 10) &&
           out.card.reps > 0 && out.card.lapses >= 0 && out.card.learningStep >= 0 &&
           out.card.scheduledDays >= 0 && out.card.scheduledDays <= kMaximumInterval;
}

void bindState(Statement& s, const WordState& w) {
    s.bind(1, w.word)
        .bind(2, w.main)
        .bind(3, static_cast<int32_t>(w.card.state))
        .bind(4, w.card.stability)
        .bind(5, w.card.difficulty)
        .bind(6, w.card.due)
        .bind(7, w.dueDay)
        .bind(8, w.card.lastReview)
        .bind(9, w.lastDay)
        .bind(10, w.card.reps)
        .bind(11, w.card.lapses)
        .bind(12, w.card.learningStep)
        .bind(13, w.card.scheduledDays);
}

bool readLog(const Statement& s, LogEntry& out) {
    out.id = s.int64(0);
    out.word = s.int32(1);
    out.main = s.int32(2);
    out.time = s.int64(3);
    out.utcOffset = s.int32(4);
    out.day = s.int32(5);
    out.grade = s.int32(6);
    const int32_t source = s.int32(7);
    out.source = static_cast<Source>(source);
    out.retention = s.real(8);
    const int32_t before = s.int32(9);
    out.stateBefore = static_cast<CardState>(before);
    out.elapsedDays = s.int32(10);
    out.intervalBefore = s.int32(11);
    out.scheduledDays = s.int32(12);
    out.firstOfDay = s.int32(13) != 0;
    // Offsets beyond ±18 hours (64,800 seconds) are refused; the retention range is wider than the
    // 0.70 to 0.97 the settings allow.
    return out.word > 0 && (out.grade == 0 || validGrade(out.grade)) && source >= 0 &&
           source <= 3 && validState(before) && plausible(out.retention, 0.5, 0.99) &&
           out.scheduledDays >= 0 && out.scheduledDays <= kMaximumInterval &&
           std::abs(out.utcOffset) <= 18 * 3600;
}

void bindLog(Statement& s, const LogEntry& e) {
    s.bind(1, e.word)
        .bind(2, e.main)
        .bind(3, e.time)
        .bind(4, e.utcOffset)
        .bind(5, e.day)
        .bind(6, e.grade)
        .bind(7, static_cast<int32_t>(e.source))
        .bind(8, e.retention)
        .bind(9, static_cast<int32_t>(e.stateBefore))
        .bind(10, e.elapsedDays)
        .bind(11, e.intervalBefore)
        .bind(12, e.scheduledDays)
        .bind(13, e.firstOfDay ? 1 : 0);
}

WordState applyLogEntry(const Fsrs& fsrs, const WordState* before, const LogEntry& e) {
    WordState after;
    after.word = e.word;
    // A line with main 0 keeps the previous main number.
    after.main = e.main > 0 ? e.main : (before ? before->main : 0);
    if (e.grade == 0) {
        after.card = seededCard(fsrs, e.time, e.scheduledDays);
    } else {
        const Card card = before ? before->card : Card{};
        // Example: last graded on day 100 and graded again on day 103 gives 3 elapsed days; a
        // word's first grade gives 0.
        const int32_t elapsed = before ? e.day - before->lastDay : 0;
        // The fuzz seed comes from the word, the repetition this grade makes and the line's time,
        // all kept in the log, so a replay passes the same inputs.
        after.card = fsrs.next(card, static_cast<Grade>(e.grade), e.time, elapsed,
                               fuzzSeed(e.word, card.reps + 1, e.time));
    }
    // Uses the offset recorded with the line, not the clock's, so a replay does not depend on the
    // current time zone.
    after.dueDay = learnerDay(after.card.due, e.utcOffset);
    after.lastDay = e.day;
    return after;
}

} // namespace lexi::review
