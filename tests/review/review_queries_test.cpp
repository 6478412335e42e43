// What the windows will ask: the words due today (lowest recall first, within the daily cap),
// today's new words from a book, their counts and the coming days, on a log built with a clock
// the test sets.
#include "review/book_words.h"
#include "tests/review/review_fixture.h"
#include "tests/support/library_fixture.h"

#include <algorithm>
#include <map>
#include <set>

using namespace lexitest;

namespace {

using ReviewQueries = ReviewFixture;

std::vector<int32_t> wordsOf(const std::vector<DueWord>& due) {
    std::vector<int32_t> out;
    for (const DueWord& d : due)
        out.push_back(d.state.word);
    return out;
}

// A book of `n` words whose English numbers are 1000 + their main numbers.
BookWords book(int n) {
    BookWords b{QStringLiteral("中考"), {}};
    for (int i = 1; i <= n; ++i)
        b.words.push_back({1000 + i, i});
    return b;
}

TEST_F(ReviewQueries, TheNextDaysDueWordsAreWhatTheSchedulerSays) {
    auto store = enable();
    ASSERT_TRUE(store);
    const Fsrs fsrs(store->scheduler().parameters());
    std::map<int32_t, Card> expected; // the scheduler's own answer, grade by grade
    std::map<int32_t, int32_t> lastDay;
    const Grade pattern[] = {Grade::Again, Grade::Good, Grade::Easy, Grade::Hard};
    for (int32_t w = 1; w <= 30; ++w) {
        // Twice for most words: a step in minutes, then a longer interval.
        for (int round = 0; round < (w % 3 == 0 ? 1 : 2); ++round) {
            clock->advance(7 * 60'000);
            const Grade g = round == 0 ? pattern[w % 4] : Grade::Good;
            const int32_t today = learnerDay(clock->now(), kChina);
            const Card before = expected[w];
            const int32_t elapsed = before.state == CardState::New ? 0 : today - lastDay[w];
            expected[w] = fsrs.next(before, g, clock->now(), elapsed,
                                    fuzzSeed(w, before.reps + 1, clock->now()));
            lastDay[w] = today;
            ASSERT_TRUE(store->recordGrade(w, w, g, Source::StudyWindow).ok());
        }
    }
    for (const int day : {1, 2, 3, 5, 9, 20}) {
        clock->set(kStart + day * 24 * kHour);
        const int32_t today = learnerDay(clock->now(), kChina);
        std::set<int32_t> dueByScheduler;
        for (const auto& [w, card] : expected)
            if (learnerDay(card.due, kChina) <= today)
                dueByScheduler.insert(w);
        const std::vector<int32_t> listed = wordsOf(store->dueToday());
        EXPECT_EQ(std::set<int32_t>(listed.begin(), listed.end()), dueByScheduler) << day;
        EXPECT_EQ(listed.size(), dueByScheduler.size()) << "each word once";
        for (int32_t w = 1; w <= 30; ++w)
            EXPECT_EQ(store->wordState(w)->card, expected[w]) << w;
    }
}

TEST_F(ReviewQueries, LowestRecallFirstWithinTheDailyCap) {
    auto store = enable({}, {true, 0.9, 20, 5, {}});
    ASSERT_TRUE(store);
    // Twelve words reach review with different stabilities, on different days.
    for (int32_t w = 1; w <= 12; ++w) {
        clock->set(kStart + w * 5 * kHour);
        ASSERT_TRUE(store->recordGrade(w, w, w % 2 ? Grade::Easy : Grade::Hard, Source::Tip).ok());
        for (int step = 0; step < 2; ++step) {
            clock->advance(20 * 60'000);
            ASSERT_TRUE(store->recordGrade(w, w, Grade::Good, Source::Tip).ok());
        }
        ASSERT_EQ(store->wordState(w)->card.state, CardState::Review) << w;
    }
    // A word whose learning steps were left unfinished ten days ago counts in the cap.
    clock->set(kStart + 80 * 24 * kHour);
    ASSERT_TRUE(store->recordGrade(60, 60, Grade::Again, Source::StudyWindow).ok());
    // Long after, everything is due; two words in their steps since today are never held back.
    clock->set(kStart + 90 * 24 * kHour);
    ASSERT_TRUE(store->recordGrade(50, 50, Grade::Again, Source::StudyWindow).ok());
    ASSERT_TRUE(store->recordGrade(51, 51, Grade::Again, Source::StudyWindow).ok());
    const int32_t today = store->today();
    const auto capped = [today](const WordState& s) {
        return s.card.state == CardState::Review || s.lastDay < today;
    };
    std::vector<double> recall; // of every word the cap counts
    for (const WordState& s : store->allStates())
        if (capped(s))
            recall.push_back(store->scheduler().retrievability(s.card, today - s.lastDay));
    ASSERT_EQ(recall.size(), 13u);
    std::sort(recall.begin(), recall.end());

    const std::vector<DueWord> due = store->dueToday();
    std::vector<int32_t> listedCapped, listedSteps;
    std::vector<double> listedRecall;
    for (const DueWord& d : due) {
        EXPECT_DOUBLE_EQ(d.retrievability,
                         store->scheduler().retrievability(d.state.card, today - d.state.lastDay));
        if (capped(d.state)) {
            listedCapped.push_back(d.state.word);
            listedRecall.push_back(d.retrievability);
        } else {
            listedSteps.push_back(d.state.word);
        }
    }
    // The five the cap lets through are the five least likely to be recalled, in that order.
    ASSERT_EQ(listedCapped.size(), 5u);
    EXPECT_EQ(listedRecall, std::vector<double>(recall.begin(), recall.begin() + 5));
    EXPECT_EQ(std::set<int32_t>(listedSteps.begin(), listedSteps.end()),
              (std::set<int32_t>{50, 51}));
    TodayCounts counts = store->countsToday(book(0));
    EXPECT_EQ(counts.due, 7);
    EXPECT_EQ(counts.dueAll, 15);

    // Two reviews done today leave three in the cap.
    ASSERT_TRUE(store->recordGrade(listedCapped[0], 0, Grade::Good, Source::Tip).ok());
    ASSERT_TRUE(store->recordGrade(listedCapped[1], 0, Grade::Again, Source::Tip).ok());
    counts = store->countsToday(book(0));
    EXPECT_EQ(counts.reviewedToday, 2);
    const std::vector<DueWord> after = store->dueToday();
    EXPECT_EQ(std::count_if(after.begin(), after.end(),
                            [&](const DueWord& d) { return capped(d.state); }),
              3);
    EXPECT_EQ(counts.due, static_cast<int32_t>(after.size()));
}

TEST_F(ReviewQueries, TheLearnersDayBeginsAtFourInTheMorning) {
    const int32_t march10 = learnerDay(kStart, kChina);
    // 2024-03-11 03:59:59 at UTC+8 is still the 10th's learner day; 04:00 starts the 11th.
    const int64_t march11At4 = kStart + 19 * kHour;
    EXPECT_EQ(learnerDay(march11At4 - 1000, kChina), march10);
    EXPECT_EQ(learnerDay(march11At4, kChina), march10 + 1);
    EXPECT_EQ(learnerDayStart(march10 + 1, *clock), march11At4);
    EXPECT_EQ(learnerDay(march11At4, 0), learnerDay(march11At4 - kChina * 1000LL, kChina));

    auto store = enable();
    ASSERT_TRUE(store);
    clock->set(kStart + 13 * kHour); // 22:00 on the 10th
    const GradeResult r = store->recordGrade(3, 3, Grade::Easy, Source::StudyWindow);
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.state.card.state, CardState::Review);
    // Due at 22:00 some days later: listed from 04:00 that day, not a moment before.
    const int64_t dayStarts = learnerDayStart(r.state.dueDay, *clock);
    EXPECT_LT(dayStarts, r.state.card.due);
    clock->set(dayStarts - 1);
    EXPECT_TRUE(store->dueToday().empty());
    clock->set(dayStarts);
    EXPECT_EQ(wordsOf(store->dueToday()), std::vector<int32_t>{3});

    // A grade at 03:30 belongs to the evening before: it is not the word's first of the day.
    clock->set(kStart + 13 * kHour + 30 * 60'000);
    ASSERT_TRUE(store->recordGrade(4, 4, Grade::Good, Source::Tip).ok());
    clock->set(march11At4 - 30 * 60'000);
    const GradeResult late = store->recordGrade(4, 4, Grade::Good, Source::Tip);
    ASSERT_TRUE(late.ok());
    EXPECT_FALSE(store->logEntry(late.logId)->firstOfDay);
    EXPECT_EQ(store->logEntry(late.logId)->day, march10);
}

TEST_F(ReviewQueries, NewWordsComeFromTheBookInOrderAfterTheReviews) {
    auto store = enable({}, {true, 0.9, 5, 200, QStringLiteral("中考")});
    ASSERT_TRUE(store);
    const BookWords b = book(40);
    std::vector<WordRef> first = store->newWordsToday(b);
    ASSERT_EQ(first.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(first[size_t(i)], (WordRef{1001 + i, 1 + i}));

    // Meeting two of them today leaves three, and words already scheduled are skipped.
    ASSERT_TRUE(store->recordGrade(1001, 1, Grade::Good, Source::StudyWindow).ok());
    ASSERT_TRUE(store->recordGrade(1003, 3, Grade::Again, Source::StudyWindow).ok());
    ASSERT_TRUE(store->recordGrade(1003, 3, Grade::Good, Source::StudyWindow).ok());
    const std::vector<WordRef> rest = store->newWordsToday(b);
    EXPECT_EQ(rest, (std::vector<WordRef>{{1002, 2}, {1004, 4}, {1005, 5}}));
    TodayCounts c = store->countsToday(b);
    EXPECT_EQ(c.newToday, 2);
    EXPECT_EQ(c.newWords, 3);
    EXPECT_EQ(c.due, 2); // both in their learning steps, due within minutes

    // The next day: five more, after the two met.
    clock->advance(24 * kHour);
    const std::vector<WordRef> next = store->newWordsToday(b);
    ASSERT_EQ(next.size(), 5u);
    EXPECT_EQ(next.front(), (WordRef{1002, 2}));
    EXPECT_EQ(next.back(), (WordRef{1007, 7}));
    c = store->countsToday(b);
    EXPECT_EQ(c.newWords, 5);
    EXPECT_EQ(c.newToday, 0);
    // No book chosen: no new words.
    EXPECT_TRUE(store->newWordsToday(BookWords{}).empty());
}

TEST_F(ReviewQueries, TheForecastCountsEachDaysDueWords) {
    std::vector<FamiliarWord> familiar;
    for (int32_t w = 1; w <= 100; ++w)
        familiar.push_back({w, 1 + w % 4});
    auto store = enable(familiar);
    ASSERT_TRUE(store);
    clock->advance(3 * 24 * kHour);
    ASSERT_TRUE(store->recordGrade(500, 0, Grade::Again, Source::Tip).ok());
    const std::vector<DayCount> days = store->dueForecast(30);
    ASSERT_EQ(days.size(), 30u);
    std::map<int32_t, int32_t> byDay;
    const int32_t today = store->today();
    for (const WordState& s : store->allStates())
        ++byDay[std::max(s.dueDay, today)];
    int32_t total = 0;
    for (const DayCount& d : days) {
        EXPECT_EQ(d.total(), byDay[d.day]) << d.day;
        EXPECT_EQ(d.mature, 0); // nothing has an interval of 21 days yet
        total += d.total();
    }
    EXPECT_EQ(total, 101);
    EXPECT_EQ(days[0].day, today);
    const ReviewTotals t = store->totals();
    EXPECT_EQ(t.words, 101);
    EXPECT_EQ(t.review, 100);
    EXPECT_EQ(t.learning, 1);
    EXPECT_EQ(t.logEntries, 101);
}

// What the statistics window will count, by day, straight from the log's index.
TEST_F(ReviewQueries, DailyActivityCountsTheLogByDay) {
    std::vector<FamiliarWord> familiar;
    for (int32_t w = 1; w <= 40; ++w)
        familiar.push_back({w, 2});
    auto store = enable(familiar);
    ASSERT_TRUE(store);
    for (int day = 0; day < 120; ++day) {
        clock->set(kStart + day * 24 * kHour);
        int i = 0;
        for (const DueWord& d : store->dueToday())
            ASSERT_TRUE(store
                            ->recordGrade(d.state.word, 0, ++i % 5 ? Grade::Good : Grade::Again,
                                          Source::Tip)
                            .ok());
        if (day % 10 == 0) {
            ASSERT_TRUE(store->recordGrade(100 + day, 0, Grade::Good, Source::StudyWindow).ok());
        }
    }
    // The same counts, worked out line by line from the whole log.
    const int32_t first = learnerDay(kStart, kChina), last = first + 119;
    std::map<int32_t, DayActivity> expected;
    for (const LogEntry& e : store->logEntries()) {
        if (e.grade == 0 || e.day < first + 10 || e.day > last)
            continue;
        DayActivity& a = expected[e.day];
        a.day = e.day;
        ++a.reviews;
        a.newWords += e.stateBefore == CardState::New;
        const bool mature = e.firstOfDay && e.intervalBefore >= 21;
        a.matureFirst += mature;
        a.matureRecalled += mature && e.grade >= 2;
    }
    std::vector<DayActivity> want;
    int32_t matureSeen = 0;
    for (const auto& [day, a] : expected) {
        want.push_back(a);
        matureSeen += a.matureFirst;
    }
    EXPECT_GT(matureSeen, 0) << "the log reaches well-known words";
    EXPECT_EQ(store->dailyActivity(first + 10, last), want);

    // The statistics' counts are read from the indexes alone, never from the tables' rows.
    const auto plan = [&](const char* sql) {
        QString text;
        Statement s(store->connection(), (QByteArray("EXPLAIN QUERY PLAN ") + sql).constData());
        while (s.valid() && s.step() == SQLITE_ROW)
            text += s.text(3) + '\n';
        return text.toStdString();
    };
    EXPECT_PRED_FORMAT2(
        ::testing::IsSubstring, "COVERING INDEX review_log_day",
        plan("SELECT day, COUNT(*), SUM(state_before = 0), SUM(first_of_day = 1 AND "
             "interval_before >= 21), SUM(first_of_day = 1 AND interval_before >= 21 AND "
             "grade >= 2) FROM review_log WHERE day BETWEEN 1 AND 9 AND grade > 0 "
             "GROUP BY day"));
    EXPECT_PRED_FORMAT2(
        ::testing::IsSubstring, "COVERING INDEX word_state_due",
        plan("SELECT MAX(due_day, 5), scheduled_days >= 21, COUNT(*) FROM word_state "
             "WHERE due_day < 35 GROUP BY 1, 2"));
}

// The library's groups are the books; their words in lesson order, each English word once.
TEST(BookWordsTest, ABookIsALessonGroupInLessonOrder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString d = dir.path();
    std::vector<cWordIndex> main{{}};
    for (int k = 1; k <= 60; ++k)
        main.push_back({k, k == 51 ? 1001 : 1000 + k, k}); // 51 shares 1's English word
    writeBytes(d + "/mIndex.zorq", indexFile(main));
    writeBytes(d + "/eIndex.zorq", indexFile(main));
    writeBytes(d + "/cIndex.zorq", indexFile(main));
    std::vector<cWordLessonMap> map{{}};
    for (int k : {3, 1, 2})
        map.push_back({k, 1});
    for (int k = 21; k <= 23; ++k)
        map.push_back({k, 2});
    for (int k : {51, 4, 3, 99})
        map.push_back({k, 3});
    map.push_back({30, 4});
    writeBytes(d + "/LessonMap.zorq", lessonMapFile(map));
    writeBytes(d + "/Lesson.zorq", lessonFile({{},
                                               {1, "第1课", "中考", 1, 1},
                                               {2, "第1课", "高考", 1, 1},
                                               {3, "第2课", "中考", 1, 2},
                                               {4, "无组", "", 1, 1}}));
    const LibraryPaths lib{d + "/Lesson.zorq", d + "/LessonMap.zorq", d + "/mIndex.zorq",
                           d + "/eIndex.zorq", d + "/cIndex.zorq"};
    EXPECT_EQ(bookNames(lib), (QStringList{QStringLiteral("中考"), QStringLiteral("高考")}));
    const BookWords zk = loadBookWords(lib, QStringLiteral("中考"));
    EXPECT_EQ(zk.words, (std::vector<WordRef>{{1003, 3}, {1001, 1}, {1002, 2}, {1004, 4}}));
    EXPECT_EQ(loadBookWords(lib, QStringLiteral("高考")).words.size(), 3u);
    EXPECT_TRUE(loadBookWords(lib, QStringLiteral("雅思")).words.empty());
    EXPECT_TRUE(loadBookWords(LibraryPaths{}, QStringLiteral("中考")).words.empty());
    // All books at once: the same words, the books in catalogue order.
    const std::vector<BookWords> all = loadAllBooks(lib);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].name, QStringLiteral("中考"));
    EXPECT_EQ(all[0].words, zk.words);
    EXPECT_EQ(all[1].words, loadBookWords(lib, QStringLiteral("高考")).words);
    EXPECT_TRUE(loadAllBooks(LibraryPaths{}).empty());
}

} // namespace
