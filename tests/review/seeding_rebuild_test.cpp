// Switching review on with words already familiar spreads them over the coming weeks; the
// schedule is the log's replay, grade for grade; the fuzz keeps words graded together apart.
#include "review/seeding.h"
#include "tests/review/review_fixture.h"

#include <map>
#include <random>
#include <set>

using namespace lexitest;

namespace {

TEST(SeedingPlan, SpreadsTheFamiliarWordsOverTheComingWeeks) {
    for (const int n : {0, 1, 13, 420, 421, 3000, 26000}) {
        std::vector<FamiliarWord> familiar;
        for (int w = 1; w <= n; ++w)
            familiar.push_back({w, 1 + (w * 7) % 50});
        familiar.push_back({n + 1, 0});  // never confirmed: not seeded
        familiar.push_back({n + 2, -3}); // impossible count: not seeded
        if (n > 0)
            familiar.push_back({1, 99}); // the same word twice: seeded once
        const std::vector<SeededWord> plan = seedingPlan(familiar);
        ASSERT_EQ(plan.size(), size_t(n)) << n;
        const int span = std::max(kSeedMinimumDays, (n + kSeedsPerDay - 1) / kSeedsPerDay);
        std::map<int, int> perDay;
        std::set<int32_t> words;
        for (const SeededWord& s : plan) {
            EXPECT_GE(s.days, 1) << "none due on the day review is switched on";
            EXPECT_LE(s.days, span);
            ++perDay[s.days];
            words.insert(s.word);
        }
        EXPECT_EQ(words.size(), size_t(n));
        for (const auto& [day, count] : perDay)
            EXPECT_LE(count, kSeedsPerDay) << n << " words, day " << day;
        if (n >= span) { // every day of the span gets its share
            EXPECT_EQ(perDay.size(), size_t(span)) << n;
        }
    }
    // The least familiar come first.
    const std::vector<SeededWord> plan =
        seedingPlan({{10, 50}, {11, 1}, {12, 7}, {13, 1}, {14, 30}});
    EXPECT_EQ(plan.front().word, 11);
    EXPECT_EQ(plan[1].word, 13);
    EXPECT_EQ(plan.back().word, 10);
}

using Seeding = ReviewFixture;

TEST_F(Seeding, EnablingEntersFamiliarWordsAsKnownOnceWithNoAvalanche) {
    cKnowledge k;
    ASSERT_TRUE(k.LoadUserFile(knowledgeFile()));
    for (int32_t w = 1; w <= 900; ++w)
        k.AddIKnow(w, 0, w % 3); // a third of them count 0
    k.AddIKnow(5000, 1, 9);      // another record kind: not a familiarity count
    const std::vector<FamiliarWord> familiar = familiarWords(k);
    ASSERT_EQ(familiar.size(), 600u);
    auto store = enable(familiar);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->dueToday().empty());
    const std::vector<DayCount> days = store->dueForecast(40);
    int32_t total = 0, busiest = 0;
    for (const DayCount& d : days) {
        total += d.total();
        busiest = std::max(busiest, d.total());
    }
    EXPECT_EQ(total, 600);
    EXPECT_LE(busiest, kSeedsPerDay);
    EXPECT_EQ(days[0].total(), 0);
    const std::optional<WordState> s = store->wordState(1);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->card.state, CardState::Review);
    EXPECT_EQ(s->card.reps, 1);
    EXPECT_DOUBLE_EQ(s->card.stability, kDefaultWeights[2]); // as after one "Good"
    EXPECT_FALSE(store->wordState(3).has_value());           // count 0
}

using Rebuild = ReviewFixture;

// Weeks of grades from every source, a change of retention and of time zone on the way: the
// schedule replayed from the log alone is the schedule recorded grade by grade.
TEST_F(Rebuild, TheScheduleIsTheLogsReplay) {
    std::vector<FamiliarWord> familiar;
    for (int32_t w = 100; w < 140; ++w)
        familiar.push_back({w, 2});
    auto store = enable(familiar);
    ASSERT_TRUE(store);
    std::mt19937 random(7);
    const Source sources[] = {Source::StudyWindow, Source::Tip, Source::Manager};
    for (int day = 0; day < 45; ++day) {
        if (day == 30) {
            ReviewSettings s = store->settings();
            s.desiredRetention = 0.8;
            ASSERT_TRUE(store->setSettings(s).ok());
        }
        if (day == 38)
            clock->setUtcOffset(-5 * 3600);
        clock->set(kStart + day * 24 * kHour + (random() % 12) * kHour);
        for (const DueWord& d : store->dueToday()) {
            clock->advance((random() % 20) * 60'000);
            const auto g = static_cast<Grade>(1 + random() % 4);
            ASSERT_TRUE(
                store->recordGrade(d.state.word, d.state.main, g, sources[random() % 3]).ok());
        }
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(store
                            ->recordGrade(1 + day * 3 + i, 1 + day * 3 + i, Grade::Good,
                                          Source::StudyWindow)
                            .ok());
    }
    const std::vector<WordState> recorded = store->allStates();
    ASSERT_GT(store->totals().logEntries, 300);
    EXPECT_EQ(store->replayLog(), recorded);

    // A damaged schedule row is what a rebuild repairs.
    ASSERT_EQ(store->connection() ? sqlite3_exec(store->connection(),
                                                 "UPDATE word_state SET stability = -1, due = 0 "
                                                 "WHERE word = 100",
                                                 nullptr, nullptr, nullptr)
                                  : -1,
              SQLITE_OK);
    StoreError e;
    store->allStates(&e);
    EXPECT_EQ(e.status, StoreStatus::Damaged);
    EXPECT_EQ(store->recordGrade(100, 0, Grade::Good, Source::Tip).error.status,
              StoreStatus::Damaged);
    ASSERT_TRUE(store->rebuildFromLog().ok());
    EXPECT_EQ(store->allStates(), recorded);
}

// Words graded at the same moment in the same state draw different intervals from the whole
// fuzz range; the same review always draws the same.
TEST(Fuzz, StaysInItsRangeAndSpreadsWordsGradedTogether) {
    const Fsrs fsrs;
    const Fsrs unfuzzed([] {
        FsrsParameters p;
        p.fuzz = false;
        return p;
    }());
    for (const double stability : {3.0, 9.5, 30.0, 400.0, 36'000.0}) {
        const int32_t plain = unfuzzed.nextInterval(stability, 0, 0);
        const FuzzRange range = fuzzRange(plain, 0, kMaximumInterval);
        ASSERT_LT(range.minimum, range.maximum) << stability;
        std::map<int32_t, int> drawn;
        const int values = range.maximum - range.minimum + 1;
        const int words = std::max(4000, 40 * values);
        for (int32_t w = 1; w <= words; ++w) {
            const int32_t days = fsrs.nextInterval(stability, 0, fuzzSeed(w, 2, kStart));
            EXPECT_GE(days, range.minimum);
            EXPECT_LE(days, range.maximum);
            EXPECT_EQ(days, fsrs.nextInterval(stability, 0, fuzzSeed(w, 2, kStart)));
            ++drawn[days];
        }
        // Every interval of the range is drawn, none by more than twice its share.
        EXPECT_EQ(static_cast<int>(drawn.size()), values) << stability;
        for (const auto& [days, count] : drawn)
            EXPECT_LE(count, 2 * words / values) << stability << ": " << days;
    }
    // The fuzz never gives an interval shorter than the time already waited.
    EXPECT_EQ(fuzzRange(10, 4, kMaximumInterval).minimum, 8);
    EXPECT_EQ(fuzzRange(10, 9, kMaximumInterval).minimum, 10);
    EXPECT_EQ(fuzzRange(36'500, 0, kMaximumInterval).maximum, kMaximumInterval);
    // Below 2.5 days there is nothing to spread.
    EXPECT_EQ(fsrs.nextInterval(2.0, 0, 12345), 2);
}

} // namespace
