// The statistics window's own questions to the store: where each scheduled word stands, and
// the current run of study days, on logs made with a clock the test sets.
#include "tests/review/review_fixture.h"

#include <algorithm>

using namespace lexitest;

namespace {

using StatisticsQueries = ReviewFixture;

std::string queryPlan(const ReviewStore& store, const char* sql) {
    QString text;
    Statement s(store.connection(), (QByteArray("EXPLAIN QUERY PLAN ") + sql).constData());
    while (s.valid() && s.step() == SQLITE_ROW)
        text += s.text(3) + '\n';
    return text.toStdString();
}

TEST_F(StatisticsQueries, ScheduledWordsAreTheScheduleReadFromItsIndex) {
    auto store = enable({{7, 3}, {8, 1}}); // two seeds
    ASSERT_TRUE(store);
    // Word 1 stays in its first step, 2 lapses, 3 is recalled over weeks until well known.
    ASSERT_TRUE(store->recordGrade(1, 1, Grade::Again, Source::StudyWindow).ok());
    ASSERT_TRUE(store->recordGrade(2, 2, Grade::Good, Source::StudyWindow).ok());
    ASSERT_TRUE(store->recordGrade(3, 3, Grade::Easy, Source::StudyWindow).ok());
    for (int i = 0; i < 6; ++i) {
        clock->set(store->wordState(3)->card.due + kHour);
        ASSERT_TRUE(store->recordGrade(3, 3, Grade::Good, Source::Tip).ok());
    }
    clock->set(store->wordState(2)->card.due + kHour);
    ASSERT_TRUE(store->recordGrade(2, 2, Grade::Good, Source::Tip).ok());
    clock->set(store->wordState(2)->card.due + kHour);
    ASSERT_TRUE(store->recordGrade(2, 2, Grade::Again, Source::Tip).ok());

    std::vector<ScheduledWord> want;
    for (const WordState& s : store->allStates())
        want.push_back({s.word, s.card.state, s.card.scheduledDays});
    std::vector<ScheduledWord> got = store->scheduledWords();
    const auto byWord = [](const ScheduledWord& a, const ScheduledWord& b) {
        return a.word < b.word;
    };
    std::sort(want.begin(), want.end(), byWord);
    std::sort(got.begin(), got.end(), byWord);
    EXPECT_EQ(got, want);
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0].state, CardState::Learning);
    EXPECT_EQ(got[1].state, CardState::Relearning);
    EXPECT_EQ(got[2].state, CardState::Review);
    EXPECT_GE(got[2].scheduledDays, 21) << "word 3 is well known";
    EXPECT_EQ(got[3].state, CardState::Review) << "a seed enters as known once";

    EXPECT_PRED_FORMAT2(::testing::IsSubstring, "COVERING INDEX word_state_stage",
                        queryPlan(*store, "SELECT word, state, scheduled_days FROM word_state"));
}

TEST_F(StatisticsQueries, TheCurrentRunCountsDaysInARowUpToTodayOrYesterday) {
    auto store = enable({{50, 2}}); // a seed today is no study
    ASSERT_TRUE(store);
    const int32_t first = store->today();
    EXPECT_EQ(store->currentRun(), StudyRun{});
    // The clock at kStart (09:00) + `day` days + `hour` hours; the learner's day begins at
    // 04:00, so hours 0 to 18 stay on that day.
    const auto at = [&](int day, int hour) { clock->set(kStart + (day * 24 + hour) * kHour); };
    const std::pair<int, int> grades[] = {{0, 0}, {1, 0},  {2, 0}, {3, 0}, // day 4 skipped
                                          {5, 3}, {6, 12}, {7, 17}};       // 02:00 is still day 7
    for (const auto& [day, hour] : grades) {
        at(day, hour);
        ASSERT_TRUE(store->recordGrade(day + 1, 0, Grade::Good, Source::Tip).ok());
    }
    struct Case {
        int day, hour;
        StudyRun want;
    };
    const Case cases[] = {
        {3, 1, {4, first + 3, true}},
        {4, 1, {4, first + 3, false}}, // nothing yet today: yesterday's run goes on
        {5, 0, {1, first + 5, true}},
        {7, 18, {3, first + 7, true}},  // 03:00 of the next morning
        {7, 19, {3, first + 7, false}}, // 04:00: a new day
        {9, 0, {0, 0, false}},
    };
    for (const Case& c : cases) {
        at(c.day, c.hour);
        StoreError e;
        EXPECT_EQ(store->currentRun(&e), c.want) << "day " << c.day << " hour " << c.hour;
        EXPECT_TRUE(e.ok());
    }
    EXPECT_PRED_FORMAT2(
        ::testing::IsSubstring, "COVERING INDEX review_log_day",
        queryPlan(*store, "SELECT EXISTS(SELECT 1 FROM review_log WHERE day = 5 AND grade > 0)"));
}

} // namespace
