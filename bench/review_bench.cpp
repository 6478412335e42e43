// The review store on a big account: 26 000 words with 1 000 000 logged grades. Loading
// today's due words and recording one grade (with its sync), each against the same SQL run
// directly on SQLite in the same process; opening the store (its checks) against a bare open.
#include "bench/bench_main.h"
#include "bench/review_account.h"
#include "review/review_rows.h"
#include "review/review_store.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <random>

using namespace lexi::review;

namespace {

// Aliases of the shared account's constants, so the plain queries use the same words, day and
// offset the account was filled with.
constexpr int32_t kWords = lexibench::kReviewWords;
constexpr int64_t kToday = lexibench::kReviewToday;
constexpr int32_t kOffset = lexibench::kReviewOffset;
// Both the store's daily cap, set in main, and the limit the plain due query applies, so both
// sides return the same list.
constexpr int32_t kCap = 9999;

using Account = lexibench::ReviewAccount;

Account& account() {
    // One account per process, filled by main before any benchmark runs and shared by all of them;
    // as a function-local static its temporary directory lives until the process exits.
    static Account a;
    return a;
}

// The reference: the same SQL on a connection of its own, rows into plain structs.
sqlite3* plainConnection() {
    // Opened once, on first use, on the store's database file for the account's knowledge file.
    // The busy timeout lets it wait up to 5 seconds while the store holds a lock, and FULL sync
    // makes each commit of BM_RecordGrade_Sqlite wait for the disk, as the comparison with the
    // store's synced grade needs.
    static sqlite3* db = [] {
        sqlite3* d = nullptr;
        sqlite3_open_v2(
            QFile::encodeName(ReviewStore::databasePath(account().knowledge)).constData(), &d,
            SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(d, 5000);
        sqlite3_exec(d, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
        return d;
    }();
    return db;
}

// Mirrors the thirteen columns of LEXI_STATE_COLUMNS in order, so rows are filled by column index:
// index 2 is the card state, 8 the last day, 12 the interval in days.
struct PlainRow {
    int64_t word, main, state;
    double stability, difficulty;
    int64_t due, dueDay, lastReview, lastDay, reps, lapses, step, days;
};

void BM_DueToday_Store(benchmark::State& st) {
    ReviewStore& store = *account().store;
    for (auto _ : st) {
        std::vector<DueWord> due = store.dueToday();
        benchmark::DoNotOptimize(due.data());
    }
}

// Both statements are prepared inside the loop, so each iteration pays for parsing as well as
// running them, then finalizes them.
void BM_DueToday_Sqlite(benchmark::State& st) {
    sqlite3* db = plainConnection();
    const int64_t day = learnerDay(kToday, kOffset);
    for (auto _ : st) {
        sqlite3_stmt* done = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT COALESCE(SUM(first_of_day = 1 AND state_before != 0), 0) "
                           "FROM review_log WHERE day = ?1",
                           -1, &done, nullptr);
        sqlite3_bind_int64(done, 1, day);
        sqlite3_step(done);
        // Reviews already given today use up the cap: first grades of the day on words whose state
        // before was not 0. With kCap 9 999 and 300 such grades today, left is 9 699; a count
        // above the cap gives 0, not a negative.
        int64_t left = std::max<int64_t>(0, kCap - sqlite3_column_int64(done, 0));
        sqlite3_finalize(done);
        sqlite3_stmt* s = nullptr;
        // Largest elapsed days per unit of stability first, then by due time and word, so a
        // trimmed list keeps the words furthest past their stability.
        sqlite3_prepare_v2(db,
                           "SELECT " LEXI_STATE_COLUMNS " FROM word_state WHERE due_day <= ?1 "
                           "ORDER BY CAST(?1 - last_day AS REAL) / stability DESC, due, word",
                           -1, &s, nullptr);
        sqlite3_bind_int64(s, 1, day);
        std::vector<PlainRow> rows;
        while (sqlite3_step(s) == SQLITE_ROW) {
            // A word in state 2, or one not graded yet today, takes a place from the cap; a word
            // already graded today outside state 2 passes free. Once left reaches 0, capped words
            // are skipped but the scan goes on to collect the free ones.
            if (sqlite3_column_int64(s, 2) == 2 || sqlite3_column_int64(s, 8) < day) {
                if (left == 0)
                    continue;
                --left;
            }
            rows.push_back({sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 1),
                            sqlite3_column_int64(s, 2), sqlite3_column_double(s, 3),
                            sqlite3_column_double(s, 4), sqlite3_column_int64(s, 5),
                            sqlite3_column_int64(s, 6), sqlite3_column_int64(s, 7),
                            sqlite3_column_int64(s, 8), sqlite3_column_int64(s, 9),
                            sqlite3_column_int64(s, 10), sqlite3_column_int64(s, 11),
                            sqlite3_column_int64(s, 12)});
        }
        sqlite3_finalize(s);
        benchmark::DoNotOptimize(rows.data());
    }
}

// Each grade comes a minute after the last on the account's clock and walks the words 1, 2, ...,
// 26 000, then 1 again. Both grade benchmarks change the shared account, and they are registered
// after the read-only ones.
void BM_RecordGrade_Store(benchmark::State& st) {
    Account& a = account();
    int32_t word = 1;
    for (auto _ : st) {
        a.clock->advance(60'000);
        const GradeResult r = a.store->recordGrade(word, word, Grade::Good, Source::Tip);
        // An error marks the benchmark's result as skipped rather than stopping the process.
        if (!r.ok())
            st.SkipWithError("grade refused");
        word = word % kWords + 1;
    }
}

// One grade's statements on their own: read the word's row, append the log line, write the
// row back, commit (synced), with the values of a grade worked out beforehand.
void BM_RecordGrade_Sqlite(benchmark::State& st) {
    sqlite3* db = plainConnection();
    sqlite3_stmt *select = nullptr, *insert = nullptr, *upsert = nullptr;
    // Prepared once, outside the timed loop, with the persistent hint, since each is reused on
    // every iteration.
    sqlite3_prepare_v3(db, "SELECT " LEXI_STATE_COLUMNS " FROM word_state WHERE word = ?1", -1,
                       SQLITE_PREPARE_PERSISTENT, &select, nullptr);
    sqlite3_prepare_v3(db,
                       "INSERT INTO review_log(word, main, time, utc_offset, day, grade, source, "
                       "retention, state_before, elapsed_days, interval_before, scheduled_days, "
                       "first_of_day) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, "
                       "?13)",
                       -1, SQLITE_PREPARE_PERSISTENT, &insert, nullptr);
    sqlite3_prepare_v3(db,
                       "INSERT OR REPLACE INTO word_state(" LEXI_STATE_COLUMNS
                       ") VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)",
                       -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    // The rows a grade of today writes, worked out without the scheduler: the same days and
    // index positions as the store's.
    int64_t word = 1, time = kToday + 3'600'000;
    for (auto _ : st) {
        time += 60'000;
        const int64_t day = learnerDay(time, kOffset);
        // BEGIN IMMEDIATE takes the write lock before the read, so the row read and the row
        // written back belong to the same transaction.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_int64(select, 1, word);
        PlainRow row{};
        // A word without a row leaves row zeroed, so its grade is written as if from state 0,
        // stability 0 and last day 0.
        if (sqlite3_step(select) == SQLITE_ROW)
            row = {sqlite3_column_int64(select, 0),  sqlite3_column_int64(select, 1),
                   sqlite3_column_int64(select, 2),  sqlite3_column_double(select, 3),
                   sqlite3_column_double(select, 4), sqlite3_column_int64(select, 5),
                   sqlite3_column_int64(select, 6),  sqlite3_column_int64(select, 7),
                   sqlite3_column_int64(select, 8),  sqlite3_column_int64(select, 9),
                   sqlite3_column_int64(select, 10), sqlite3_column_int64(select, 11),
                   sqlite3_column_int64(select, 12)};
        sqlite3_reset(select);
        // The new interval is twice the stability, rounded, kept between 1 and 36 500 days:
        // stability 7.3 gives 15 days, stability 0 gives 1.
        const int64_t days = std::clamp<int64_t>(std::llround(row.stability * 2), 1, 36'500);
        const int64_t values[] = {word,
                                  word,
                                  time,
                                  kOffset,
                                  day,
                                  3,
                                  2,
                                  0,
                                  row.state,
                                  day - row.lastDay,
                                  row.days,
                                  days,
                                  row.lastDay != day};
        // Parameter 8 is the retention, so it alone is bound as the double 0.9; the 0 at index 7
        // of values is never bound.
        for (int i = 0; i < 13; ++i)
            i == 7 ? sqlite3_bind_double(insert, 8, 0.9)
                   : sqlite3_bind_int64(insert, i + 1, values[i]);
        sqlite3_step(insert);
        sqlite3_reset(insert);
        // The new row: state 2, due the interval later both in milliseconds and in days, last
        // review now, one more repetition, same lapses, step 0. Indexes 3 and 4 are placeholders
        // bound below as doubles.
        const int64_t state[] = {
            word, word,         2,          0, 0,   time + days * kMsPerDay, day + days, time,
            day,  row.reps + 1, row.lapses, 0, days};
        // Stability doubles along with the interval; difficulty stays as it was.
        for (int i = 0; i < 13; ++i)
            i == 3   ? sqlite3_bind_double(upsert, 4, row.stability * 2)
            : i == 4 ? sqlite3_bind_double(upsert, 5, row.difficulty)
                     : sqlite3_bind_int64(upsert, i + 1, state[i]);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            st.SkipWithError("commit failed");
        word = word % kWords + 1;
    }
    sqlite3_finalize(select);
    sqlite3_finalize(insert);
    sqlite3_finalize(upsert);
}

// The statistics' year of days from the log's index.
void BM_Activity_Store(benchmark::State& st) {
    ReviewStore& store = *account().store;
    const int32_t today = learnerDay(kToday, kOffset);
    for (auto _ : st) {
        // Asks for 366 days, today - 365 through today inclusive.
        std::vector<DayActivity> days = store.dailyActivity(today - 365, today);
        benchmark::DoNotOptimize(days.data());
    }
}

void BM_Activity_Sqlite(benchmark::State& st) {
    sqlite3* db = plainConnection();
    const int32_t today = learnerDay(kToday, kOffset);
    for (auto _ : st) {
        sqlite3_stmt* s = nullptr;
        // Per day, over grades above 0: all of them, those on new words, first grades of the day
        // on words with an interval of at least 21 days, and those among them graded 2 or higher.
        sqlite3_prepare_v2(db,
                           "SELECT day, COUNT(*), SUM(state_before = 0), "
                           "SUM(first_of_day = 1 AND interval_before >= 21), "
                           "SUM(first_of_day = 1 AND interval_before >= 21 AND grade >= 2) "
                           "FROM review_log WHERE day BETWEEN ?1 AND ?2 AND grade > 0 "
                           "GROUP BY day",
                           -1, &s, nullptr);
        sqlite3_bind_int64(s, 1, today - 365);
        sqlite3_bind_int64(s, 2, today);
        std::vector<std::array<int64_t, 5>> days;
        while (sqlite3_step(s) == SQLITE_ROW)
            days.push_back({sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 1),
                            sqlite3_column_int64(s, 2), sqlite3_column_int64(s, 3),
                            sqlite3_column_int64(s, 4)});
        sqlite3_finalize(s);
        benchmark::DoNotOptimize(days.data());
    }
}

// What a log-in costs: the store's checks (links, schema, the schedule table's pages) against
// a bare open that reads the settings.
void BM_Open_Store(benchmark::State& st) {
    Account& a = account();
    for (auto _ : st) {
        // Each iteration opens a second store on the same knowledge file and drops it at the end
        // of the loop body, while the account's own store stays open.
        ReviewStore::Opened o = ReviewStore::open(a.knowledge, a.clock);
        if (!o.store)
            st.SkipWithError("open refused");
    }
}

void BM_Open_Sqlite(benchmark::State& st) {
    const QByteArray path = QFile::encodeName(ReviewStore::databasePath(account().knowledge));
    for (auto _ : st) {
        sqlite3* d = nullptr;
        // Opens, sets FULL sync and reads the settings table with no callback, so rows are read
        // and discarded, then closes.
        sqlite3_open_v2(path.constData(), &d, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(d, "PRAGMA synchronous = FULL; SELECT key, value FROM settings", nullptr,
                     nullptr, nullptr);
        sqlite3_close(d);
    }
}

} // namespace

int main(int argc, char** argv) {
    // Initialize takes the benchmark flags out of argv before the account is written.
    benchmark::Initialize(&argc, argv);
    // The largest daily cap: the whole due list is loaded, the most a window ever asks for.
    if (!lexibench::fillReviewAccount(account(), kCap)) {
        std::fprintf(stderr, "the review account could not be written\n");
        return 1;
    }
    using Bench = void (*)(benchmark::State&);
    const std::pair<const char*, Bench> quick[] = {
        {"DueToday/store", BM_DueToday_Store}, {"DueToday/sqlite", BM_DueToday_Sqlite},
        {"Activity/store", BM_Activity_Store}, {"Activity/sqlite", BM_Activity_Sqlite},
        {"Open/store", BM_Open_Store},         {"Open/sqlite", BM_Open_Sqlite}};
    for (const auto& [name, fn] : quick)
        benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMicrosecond);
    // Each grade syncs the disk: a fixed number, so a slow disk does not stretch the run.
    const std::pair<const char*, Bench> grades[] = {{"RecordGrade/store", BM_RecordGrade_Store},
                                                    {"RecordGrade/sqlite", BM_RecordGrade_Sqlite}};
    // Iterations(300) makes the library append /iterations:300 to these names, so the ratios below
    // must name them that way.
    for (const auto& [name, fn] : grades)
        benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMicrosecond)->Iterations(300);
    // Each goal keeps the store within 1.5 times the plain SQL; the open pair has neither goal, so
    // it is printed and always counts as met.
    const int status = lexibench::runWithRatios({
        {"DueToday/store", "DueToday/sqlite",
         "review: today's due list, 26 000 words, 1 000 000 grades: store / SQLite", 0, 1.5},
        {"RecordGrade/store/iterations:300", "RecordGrade/sqlite/iterations:300",
         "review: record one grade (synced): store / SQLite", 0, 1.5},
        {"Activity/store", "Activity/sqlite",
         "review: a year of daily counts for the statistics: store / SQLite", 0, 1.5},
        {"Open/store", "Open/sqlite", "review: open an account's store (its checks) / bare open", 0,
         0},
    });
    // Closes the shared store before main returns, rather than during static destruction at exit.
    account().store.reset();
    return status;
}
