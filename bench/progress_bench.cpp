// The statistics window on the review benchmarks' account (26 000 words, 1 000 000 grades) and
// the shipped library. Its data (the store opened with its checks, each scheduled word's stage,
// the days of the last 53 weeks, the current run, the 30-day forecast, the books' words read
// from the library, the familiarity counts) and the whole window made and drawn offscreen, each
// against the same SQL statements run directly on SQLite on a fresh connection.
#include "bench/bench_main.h"
#include "bench/review_account.h"
#include "knowledge/knowledge.h"
#include "progress/progress_data.h"
#include "progress/progress_window.h"

#include <QApplication>
#include <QFile>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace lexi::review;

namespace {

// Built on first use and shared by setUp and BM_Data_Sqlite, so both read the same database.
lexibench::ReviewAccount& account() {
    static lexibench::ReviewAccount a;
    return a;
}

// Filled by setUp before any benchmark is registered; BM_Data_Store and BM_Window_Offscreen only
// read it.
lexi::progress::ProgressAccount progressAccount;

// word is the library folder; the five library paths are built from it. The function returns false
// if the account cannot be filled or the knowledge file cannot be created.
bool setUp(const QString& word) {
    lexibench::ReviewAccount& a = account();
    if (!lexibench::fillReviewAccount(a, 200))
        return false;
    a.store.reset(); // the window opens its own
    auto knowledge = std::make_shared<cKnowledge>();
    if (!knowledge->CreateUserKnowldege(a.knowledge, QStringLiteral("bench"), QStringLiteral("pw")))
        return false;
    // The familiarity counts a learner of that many words has.
    for (int32_t w = 1; w <= 5000; ++w)
        knowledge->AddIKnow(w, 0, 1 + w % 17);
    progressAccount = {QStringLiteral("bench"), knowledge,
                       LibraryPaths{word + QStringLiteral("/Lesson.zorq"),
                                    word + QStringLiteral("/LessonMap.zorq"),
                                    word + QStringLiteral("/mIndex.zorq"),
                                    word + QStringLiteral("/eIndex.zorq"),
                                    word + QStringLiteral("/cIndex.zorq")},
                       a.clock};
    // One untimed load, to print the sizes and to check the account before any timing.
    const lexi::progress::ProgressData d = lexi::progress::loadProgress(progressAccount);
    std::printf("statistics: %d scheduled words, %zu books, %d reviews in the calendar's weeks\n",
                d.scheduledWords, d.books.size(), [&] {
                    int n = 0;
                    for (const auto& day : d.calendar.days)
                        n += day.reviews;
                    return n;
                }());
    // Success needs both no review error and exactly kReviewWords scheduled words.
    return d.reviewError.isEmpty() && d.scheduledWords == lexibench::kReviewWords;
}

void BM_Data_Store(benchmark::State& st) {
    for (auto _ : st) {
        lexi::progress::ProgressData d = lexi::progress::loadProgress(progressAccount);
        // Keeping the books' data pointer makes the compiler keep the whole load.
        benchmark::DoNotOptimize(d.books.data());
    }
}

void BM_Window_Offscreen(benchmark::State& st) {
    for (auto _ : st) {
        lexi::progress::ProgressWindow w(progressAccount);
        // grab renders the whole window into a pixmap, so drawing is timed along with building.
        const QPixmap drawn = w.grab();
        benchmark::DoNotOptimize(drawn.cacheKey());
    }
}

// The same statements on a connection of their own, rows into plain structs.
void BM_Data_Sqlite(benchmark::State& st) {
    const QByteArray path = QFile::encodeName(ReviewStore::databasePath(account().knowledge));
    const int64_t today = learnerDay(lexibench::kReviewToday, lexibench::kReviewOffset);
    // The latest day d no later than today with (d + 3) % 7 == 0: today = 10 gives 13 % 7 = 6, so
    // monday = 4; today = 4 gives monday = 4.
    const int64_t monday = today - ((today + 3) % 7);
    // 52 whole weeks before that Monday, so first to today spans the current week plus 52 earlier
    // ones.
    const int64_t first = monday - 52 * 7;
    // Each iteration opens a new connection and prepares every statement again, so those costs are
    // timed too.
    for (auto _ : st) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // No callback is given, so the settings rows are read and thrown away.
        sqlite3_exec(db, "SELECT key, value FROM settings", nullptr, nullptr, nullptr);
        sqlite3_stmt* s = nullptr;
        std::vector<std::array<int64_t, 3>> stages;
        sqlite3_prepare_v2(db, "SELECT word, state, scheduled_days FROM word_state", -1, &s,
                           nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            stages.push_back({sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 1),
                              sqlite3_column_int64(s, 2)});
        sqlite3_finalize(s);
        std::vector<std::array<int64_t, 5>> days;
        // Each comparison inside SUM is 0 or 1, so each SUM counts the day's graded rows that
        // match its condition.
        sqlite3_prepare_v2(db,
                           "SELECT day, COUNT(*), SUM(state_before = 0), "
                           "SUM(first_of_day = 1 AND interval_before >= 21), "
                           "SUM(first_of_day = 1 AND interval_before >= 21 AND grade >= 2) "
                           "FROM review_log WHERE day BETWEEN ?1 AND ?2 AND grade > 0 "
                           "GROUP BY day",
                           -1, &s, nullptr);
        sqlite3_bind_int64(s, 1, first);
        sqlite3_bind_int64(s, 2, today);
        while (sqlite3_step(s) == SQLITE_ROW)
            days.push_back({sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 1),
                            sqlite3_column_int64(s, 2), sqlite3_column_int64(s, 3),
                            sqlite3_column_int64(s, 4)});
        sqlite3_finalize(s);
        int64_t run = 0;
        sqlite3_prepare_v2(db,
                           "SELECT EXISTS(SELECT 1 FROM review_log WHERE day = ?1 AND grade > 0)",
                           -1, &s, nullptr);
        // Walks back one day at a time until a day has no graded review: reviews today and
        // yesterday but not the day before give run = 2, and none today gives 0.
        for (int64_t d = today;; --d) {
            // The statement must be reset before it is bound again, because it was stepped on the
            // previous day.
            sqlite3_reset(s);
            sqlite3_bind_int64(s, 1, d);
            if (sqlite3_step(s) != SQLITE_ROW || sqlite3_column_int64(s, 0) == 0)
                break;
            ++run;
        }
        sqlite3_finalize(s);
        std::vector<std::array<int64_t, 3>> due;
        // MAX moves every overdue word onto today (due_day = today - 5 counts as today). Rows are
        // grouped by that day and by whether scheduled_days is at least 21, and only words due
        // before today + 30 are counted.
        sqlite3_prepare_v2(db,
                           "SELECT MAX(due_day, ?1), scheduled_days >= 21, COUNT(*) "
                           "FROM word_state WHERE due_day < ?1 + 30 GROUP BY 1, 2",
                           -1, &s, nullptr);
        sqlite3_bind_int64(s, 1, today);
        while (sqlite3_step(s) == SQLITE_ROW)
            due.push_back({sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 1),
                           sqlite3_column_int64(s, 2)});
        sqlite3_finalize(s);
        sqlite3_close(db);
        benchmark::DoNotOptimize(stages.data());
        benchmark::DoNotOptimize(days.data());
        benchmark::DoNotOptimize(due.data());
        benchmark::DoNotOptimize(run);
    }
}

} // namespace

int main(int argc, char** argv) {
    lexibench::drawOffscreen();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const lexibench::LibraryFolders folders =
        lexibench::libraryFolders(argc, argv, QStringLiteral(LEXI_SHIPPED_LIBRARY));
    // setUp must succeed before registration, since every benchmark reads progressAccount or
    // account().
    if (!setUp(folders.shipped)) {
        std::fprintf(stderr, "the statistics account could not be written\n");
        return 1;
    }
    benchmark::RegisterBenchmark("ProgressData/store", BM_Data_Store)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ProgressData/sqlite", BM_Data_Sqlite)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ProgressWindow/offscreen", BM_Window_Offscreen)
        ->Unit(benchmark::kMillisecond);
    // Both ratios use the direct SQL as the denominator, so the data load and the whole window are
    // each measured against the same baseline.
    return lexibench::runWithRatios({
        {"ProgressData/store", "ProgressData/sqlite",
         "statistics: the window's data, 26 000 words, 1 000 000 grades / the same SQL", 0, 1.5},
        {"ProgressWindow/offscreen", "ProgressData/sqlite",
         "statistics: the window made and drawn, same account / the same SQL", 0, 2.5},
    });
}
