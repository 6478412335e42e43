/*
 * Builds the benchmark account: switches the review store on for a new knowledge file, then writes
 * a planned grade history for each word straight into review_log and word_state with the store's
 * own binders, all in one transaction. Each word's grades are planned newest first and replayed
 * oldest first through applyLogEntry, so each log row carries the state before the grade and the
 * intervals the scheduler gives. After the commit the log is checkpointed and today's due list is
 * counted, so the benchmarks start from a settled file.
 */
#include "bench/review_account.h"

#include "review/review_rows.h"

#include <cstdio>
#include <random>

using namespace lexi::review;

namespace lexibench {

bool fillReviewAccount(ReviewAccount& a, int32_t dailyCap) {
    a.knowledge = a.dir.path() + QStringLiteral("/benchLibrary.know");
    a.store = ReviewStore::enable(a.knowledge, {}, a.clock, {true, 0.9, 20, dailyCap, {}}).store;
    if (!a.store)
        return false;
    sqlite3* db = a.store->connection();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    Statement log(db,
                  "INSERT INTO review_log(word, main, time, utc_offset, day, grade, source, "
                  "retention, state_before, elapsed_days, interval_before, scheduled_days, "
                  "first_of_day) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)");
    Statement state(db, "INSERT OR REPLACE INTO word_state(" LEXI_STATE_COLUMNS
                        ") VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)");
    const Fsrs& fsrs = a.store->scheduler();
    std::mt19937_64 random(34);
    int64_t written = 0;
    for (int32_t w = 1; w <= kReviewWords; ++w) {
        // Spreads the grades evenly: 1 000 000 / 26 000 is 38 with remainder 12 000, so words 1 to
        // 12 000 get 39 grades and the other 14 000 get 38, exactly kReviewGrades in all.
        const int64_t grades =
            kReviewGrades / kReviewWords + (w <= kReviewGrades % kReviewWords ? 1 : 0);
        // Each word's history is planned backwards from a last review up to 60 days ago.
        std::vector<std::pair<int64_t, Grade>> plan;
        // The newest grade lies 0 to 59 whole days plus up to 999 minutes before today; each
        // earlier grade steps back 1 to 45 days plus up to 599 minutes.
        int64_t t =
            kReviewToday - int64_t(random() % 60) * kMsPerDay - int64_t(random() % 1000) * 60'000;
        for (int64_t g = 0; g < grades; ++g) {
            const uint64_t r = random() % 100;
            // Roughly 20% Again, 10% Hard, 60% Good and 10% Easy.
            const Grade grade = r < 20   ? Grade::Again
                                : r < 30 ? Grade::Hard
                                : r < 90 ? Grade::Good
                                         : Grade::Easy;
            plan.push_back({t, grade});
            t -= (1 + int64_t(random() % 45)) * kMsPerDay + int64_t(random() % 600) * 60'000;
        }
        WordState s;
        bool first = true;
        // Oldest first, so each entry's before-values come from the state the previous grade left;
        // the first grade starts from no state.
        for (auto it = plan.rbegin(); it != plan.rend(); ++it) {
            LogEntry e;
            e.word = w;
            e.main = w;
            e.time = it->first;
            e.utcOffset = kReviewOffset;
            e.day = learnerDay(e.time, kReviewOffset);
            e.grade = static_cast<int32_t>(it->second);
            // Draws one of the sources numbered 1 to 3.
            e.source = static_cast<Source>(1 + random() % 3);
            e.retention = fsrs.parameters().desiredRetention;
            e.stateBefore = first ? CardState::New : s.card.state;
            e.elapsedDays = first ? 0 : e.day - s.lastDay;
            e.intervalBefore = first ? 0 : s.card.scheduledDays;
            e.firstOfDay = first || s.lastDay != e.day;
            s = applyLogEntry(fsrs, first ? nullptr : &s, e);
            e.scheduledDays = s.card.scheduledDays;
            bindLog(log.reset(), e);
            if (log.step() != SQLITE_DONE)
                return false;
            first = false;
            ++written;
        }
        bindState(state.reset(), s);
        if (state.step() != SQLITE_DONE)
            return false;
    }
    log = Statement();
    state = Statement();
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    // The truncating checkpoint copies the committed pages into the database file and empties the
    // write-ahead log, so the benchmarks do not begin against a large log.
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    a.dueToday = a.store->dueToday().size();
    std::printf("review account: %d words, %lld grades logged, %zu words in today's list "
                "(daily cap %d), %d due in all\n",
                kReviewWords, static_cast<long long>(written), a.dueToday, dailyCap,
                a.store->dueForecast(1).front().total());
    // Success also requires every planned grade to have been logged; the due counts are only
    // printed.
    return written == kReviewGrades;
}

} // namespace lexibench
