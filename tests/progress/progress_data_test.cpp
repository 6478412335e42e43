// Each chart's model on an account with known numbers: the window's models are filled from the
// account's review log and schedule, its familiarity counts and the library's books, and hold
// exactly the numbers those rows make.
#include "progress/chart_models.h"
#include "progress/columns_chart.h"
#include "progress/progress_window.h"
#include "tests/progress/progress_fixture.h"

#include <map>

using namespace lexitest;

namespace {

using ProgressData = ProgressFixture;

struct BookRow {
    QString name;
    int neverMet, met, inReview, wellKnown;
};

void expectBooks(const BooksModel& m, const std::vector<BookRow>& want) {
    ASSERT_EQ(m.rowCount(), int(want.size()));
    for (int r = 0; r < m.rowCount(); ++r) {
        const BookRow& b = want[size_t(r)];
        EXPECT_EQ(m.data(m.index(r, BooksModel::Name)).toString(), b.name);
        const int numbers[] = {b.neverMet, b.met, b.inReview, b.wellKnown,
                               b.neverMet + b.met + b.inReview + b.wellKnown};
        for (int c = BooksModel::NeverMet; c <= BooksModel::Total; ++c)
            EXPECT_EQ(m.data(m.index(r, c)).toInt(), numbers[c - 1])
                << b.name.toStdString() << " column "
                << m.headerData(c, Qt::Horizontal).toString().toStdString();
    }
}

TEST_F(ProgressData, EveryChartHoldsTheNumbersOfTheLog) {
    addFamiliarity();
    auto store = enableReview(0.85);
    ASSERT_TRUE(store);
    writeKnownReviews(*store);
    store.reset();

    lexi::progress::ProgressWindow w(account());
    const int32_t t = today();
    EXPECT_TRUE(w.data().reviewStarted);
    EXPECT_TRUE(w.data().reviewError.isEmpty());

    // Books: a scheduled word stands where its schedule says (in its first steps it is met),
    // any other word with a familiarity count above 0 is met.
    expectBooks(*w.books, {{"中考", 12, 3, 2, 3}, {"高考", 12, 1, 1, 1}, {"四级", 2, 3, 0, 0}});

    // Calendar: 53 whole weeks up to today; grades only, seeds left out.
    const CalendarModel& cal = *w.calendar;
    ASSERT_EQ(cal.rowCount(), 371);
    EXPECT_EQ(cal.data(cal.index(0, CalendarModel::Date)).toString(), "2023-03-06");
    EXPECT_EQ(cal.data(cal.index(370, CalendarModel::Date)).toString(), "2024-03-10");
    const std::map<int32_t, std::pair<int, int>> studied = {
        {0, {3, 2}}, {-1, {5, 0}}, {-3, {2, 0}}, {-7, {5, 0}}, {-363, {2, 0}}, {-370, {1, 0}}};
    for (int r = 0; r < cal.rowCount(); ++r) {
        const auto it = studied.find(r - 370);
        const std::pair<int, int> want = it == studied.end() ? std::pair{0, 0} : it->second;
        EXPECT_EQ(cal.data(cal.index(r, CalendarModel::Reviews)).toInt(), want.first) << r;
        EXPECT_EQ(cal.data(cal.index(r, CalendarModel::NewWords)).toInt(), want.second) << r;
    }
    EXPECT_EQ(cal.totalReviews(), 18);
    EXPECT_EQ(cal.daysStudied(), 6);
    EXPECT_EQ(cal.calendar().run, (StudyRun{2, t, true}));
    EXPECT_EQ(cal.runText(), "已连续学习 2 天");

    // Forecast: 30 days from today, overdue words on today, well known from 21 days on.
    const ForecastModel& fc = *w.forecast;
    ASSERT_EQ(fc.rowCount(), 30);
    const std::map<int, std::pair<int, int>> due = {
        {0, {2, 1}}, {1, {2, 0}}, {2, {2, 0}}, {10, {0, 1}}, {29, {0, 1}}};
    for (int r = 0; r < 30; ++r) {
        const auto it = due.find(r);
        const std::pair<int, int> want = it == due.end() ? std::pair{0, 0} : it->second;
        EXPECT_EQ(fc.data(fc.index(r, ForecastModel::Young)).toInt(), want.first) << r;
        EXPECT_EQ(fc.data(fc.index(r, ForecastModel::WellKnown)).toInt(), want.second) << r;
        EXPECT_EQ(fc.data(fc.index(r, ForecastModel::Total)).toInt(), want.first + want.second);
    }
    EXPECT_EQ(fc.data(fc.index(0, ForecastModel::Date)).toString(), "今天");
    EXPECT_EQ(fc.data(fc.index(1, ForecastModel::Date)).toString(), "3月11日");

    // Retention: 52 weeks, Monday first; only first reviews of the day of well-known words.
    const RetentionModel& rt = *w.retention;
    ASSERT_EQ(rt.rowCount(), 52);
    EXPECT_EQ(rt.data(rt.index(51, RetentionModel::Week)).toString(), "3月4日");
    const std::map<int, std::pair<int, int>> weeks = {{0, {2, 1}}, {50, {4, 3}}, {51, {6, 5}}};
    for (int r = 0; r < 52; ++r) {
        const auto it = weeks.find(r);
        const std::pair<int, int> want = it == weeks.end() ? std::pair{0, 0} : it->second;
        EXPECT_EQ(rt.data(rt.index(r, RetentionModel::FirstReviews)).toInt(), want.first) << r;
        EXPECT_EQ(rt.data(rt.index(r, RetentionModel::Recalled)).toInt(), want.second) << r;
        const QVariant share = rt.data(rt.index(r, RetentionModel::Share));
        if (want.first == 0)
            EXPECT_FALSE(share.isValid()) << "a week without reviews has no share: " << r;
        else
            EXPECT_DOUBLE_EQ(share.toDouble(), double(want.second) / want.first) << r;
        EXPECT_DOUBLE_EQ(rt.data(rt.index(r, RetentionModel::Desired)).toDouble(), 0.85);
    }

    // Familiarity, kept though this account's window shows the review charts instead.
    const FamiliarityModel& fm = *w.familiarity;
    const std::vector<std::pair<QString, int>> buckets = {
        {"1", 1},     {"2", 1},     {"3–4", 2},   {"5–9", 2},
        {"10–19", 1}, {"20–49", 1}, {"50–99", 1}, {"100 以上", 1}};
    ASSERT_EQ(fm.rowCount(), int(buckets.size()));
    for (int r = 0; r < fm.rowCount(); ++r) {
        EXPECT_EQ(fm.data(fm.index(r, FamiliarityModel::Bucket)).toString(),
                  buckets[size_t(r)].first);
        EXPECT_EQ(fm.data(fm.index(r, FamiliarityModel::Words)).toInt(), buckets[size_t(r)].second);
    }
    EXPECT_EQ(w.data().scheduledWords, 10);
    EXPECT_EQ(w.data().wellKnownWords, 4);
    EXPECT_EQ(w.data().familiarWords, 10);

    // What hovering shows and what a screen reader reads, from the same numbers.
    EXPECT_EQ(w.books->data(w.books->index(1, 0), Qt::ToolTipRole).toString(),
              "高考 (共 15 词)\n未学 12\n已学 1\n复习中 1\n已掌握 1\n(已掌握: 复习间隔 21 天以上)");
    EXPECT_EQ(cal.data(cal.index(370, 0), Qt::ToolTipRole).toString(),
              "2024年3月10日 星期日 (今天)\n复习 3 次, 其中新词 2 个");
    EXPECT_EQ(fc.data(fc.index(0, 0), Qt::ToolTipRole).toString(),
              "3月10日 星期日 (今天), 包括过期没复习的\n到期 3 词: 复习中 2, 已掌握 1");
    EXPECT_EQ(rt.data(rt.index(50, 0), Qt::ToolTipRole).toString(),
              "2月26日 – 3月3日\n已掌握的单词当天首次复习 4 次, 记得 3 次 (75.0%)\n目标 85.0%");
    EXPECT_EQ(w.forecastChart->accessibleDescription(), fc.summary());
    EXPECT_EQ(fc.summary(),
              "未来 30 天共到期 9 词, 今天 3 词; 最多的一天是 3月10日 星期日 (今天), 3 词");
}

// An account that never switched review on: the books from familiarity alone, the
// familiarity counts, and no database made by looking.
TEST_F(ProgressData, WithoutReviewTheBooksAndTheFamiliarityCountsComeFromTheKnowledgeFile) {
    addFamiliarity();
    lexi::progress::ProgressWindow w(account());
    EXPECT_FALSE(w.data().reviewStarted);
    EXPECT_FALSE(ReviewStore::exists(knowledgeFile())) << "looking creates nothing";
    expectBooks(*w.books, {{"中考", 15, 5, 0, 0}, {"高考", 13, 2, 0, 0}, {"四级", 3, 2, 0, 0}});
    EXPECT_EQ(w.familiarity->value(2, FamiliarityModel::Words), 2);
    EXPECT_EQ(w.familiarity->value(7, FamiliarityModel::Words), 1);
    EXPECT_TRUE(w.calendar->isEmpty());
    EXPECT_TRUE(w.forecast->isEmpty());
    EXPECT_TRUE(w.retention->isEmpty());
}

TEST(ProgressDays, WeeksBeginOnMonday) {
    // 1970-01-01 was a Thursday; 2024-03-10 a Sunday, 2024-03-11 a Monday.
    const int32_t sunday = int32_t(QDate(1970, 1, 1).daysTo(QDate(2024, 3, 10)));
    EXPECT_EQ(dateOfDay(mondayOf(sunday)), QDate(2024, 3, 4));
    EXPECT_EQ(mondayOf(sunday + 1), sunday + 1);
    EXPECT_EQ(dateOfDay(mondayOf(0)), QDate(1969, 12, 29));
    EXPECT_EQ(dateOfDay(sunday), QDate(2024, 3, 10));
}

} // namespace
