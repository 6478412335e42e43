// An account with known numbers for the statistics: a small library of three exam books, a
// knowledge file with familiarity counts, and a review database whose schedule and log rows
// are written as they are (no scheduler in between), all read on 2024-03-10 (a Sunday) at
// 09:00 in UTC+8 through a set clock.
#pragma once

#include "knowledge/knowledge.h"
#include "progress/progress_data.h"
#include "review/review_rows.h"
#include "review/review_store.h"
#include "tests/support/library_fixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lexitest {

using namespace lexi::progress;
using namespace lexi::review;

class ProgressFixture : public ::testing::Test {
protected:
    static constexpr int64_t kStart = 1'710'032'400'000; // 2024-03-10 09:00 at UTC+8
    static constexpr int32_t kChina = 8 * 3600;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // 40 words; 中考: lessons of words 1-10 and 11-20, 高考: 21-35, 四级: 36-40; a lesson
        // without a group (words 1-3) is no book.
        std::vector<cWordLessonMap> map{{}};
        const auto lesson = [&](int lessonId, int from, int to) {
            for (int k = from; k <= to; ++k)
                map.push_back({k, lessonId});
        };
        lesson(1, 1, 10);
        lesson(2, 11, 20);
        lesson(3, 21, 35);
        lesson(4, 36, 40);
        lesson(5, 1, 3);
        lib = writeDenseLibrary(dir.path(), 40, map);
        writeBytes(lib.lessons(), lessonFile({{},
                                              {1, "Unit 1", "中考", 1, 1},
                                              {2, "Unit 2", "中考", 1, 2},
                                              {3, "Unit 1", "高考", 2, 1},
                                              {4, "Unit 1", "四级", 3, 1},
                                              {5, "其他", "", 4, 1}}));
        knowledge = std::make_shared<cKnowledge>();
        ASSERT_TRUE(knowledge->CreateUserKnowldege(knowledgeFile(), QStringLiteral("ann"),
                                                   QStringLiteral("pw")));
    }

    QString knowledgeFile() const { return dir.path() + QStringLiteral("/annLibrary.know"); }

    ProgressAccount account() const {
        return {QStringLiteral("ann"), knowledge,
                LibraryPaths{lib.lessons(), lib.lessonMap(), lib.mainIndex(), lib.englishIndex(),
                             lib.chineseIndex()},
                clock};
    }

    int32_t today() const { return learnerDay(kStart, kChina); }

    // Familiarity counts: words 1-5 count 1-5, 21: 12, 22: cleared to 0, 23: 20, 36: 60,
    // 37: 150, and 99, a word of no book: 7.
    void addFamiliarity() {
        for (int w = 1; w <= 5; ++w)
            knowledge->AddIKnow(w, 0, w);
        for (auto [w, n] : {std::pair{21, 12}, {23, 20}, {36, 60}, {37, 150}, {99, 7}})
            knowledge->AddIKnow(w, 0, n);
        knowledge->ClearIKnow(22, 0, 1);
    }

    // Switches review on (nothing seeded) with this desired retention.
    std::unique_ptr<ReviewStore> enableReview(double retention = 0.85) {
        ReviewSettings settings;
        settings.desiredRetention = retention;
        ReviewStore::Opened o = ReviewStore::enable(knowledgeFile(), {}, clock, settings);
        EXPECT_TRUE(o.error.ok()) << o.error.message.toStdString();
        return std::move(o.store);
    }

    // A schedule row: the word's state, its interval and the learner day it is due
    // (relative to today).
    static void putState(ReviewStore& store, int32_t word, CardState state, int32_t days,
                         int32_t dueIn) {
        WordState s;
        s.word = s.main = word;
        s.card.state = state;
        s.card.stability = std::max(1, days);
        s.card.difficulty = 5;
        s.dueDay = learnerDay(kStart, kChina) + dueIn;
        s.card.due = kStart + int64_t(dueIn) * kMsPerDay;
        s.lastDay = s.dueDay - days;
        s.card.lastReview = s.card.due - int64_t(days) * kMsPerDay;
        s.card.reps = 3;
        s.card.scheduledDays = days;
        Statement st(store.connection(), "INSERT OR REPLACE INTO word_state(" LEXI_STATE_COLUMNS
                                         ") VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, "
                                         "?12, ?13)");
        bindState(st, s);
        ASSERT_EQ(st.step(), SQLITE_DONE);
    }

    // A log line on a learner day (relative to today).
    struct Line {
        int32_t dayFromToday;
        int32_t grade; // 0 seed, 1 Again, 3 Good
        CardState before = CardState::Review;
        int32_t intervalBefore = 0;
        bool firstOfDay = true;
    };
    static void putLog(ReviewStore& store, const Line& l, int32_t word = 1) {
        LogEntry e;
        e.word = e.main = word;
        e.day = learnerDay(kStart, kChina) + l.dayFromToday;
        e.time = kStart + int64_t(l.dayFromToday) * kMsPerDay;
        e.utcOffset = kChina;
        e.grade = l.grade;
        e.source = l.grade == 0 ? Source::Seed : Source::Tip;
        e.stateBefore = l.before;
        e.intervalBefore = l.intervalBefore;
        e.firstOfDay = l.firstOfDay;
        e.scheduledDays = 3;
        Statement st(
            store.connection(),
            "INSERT INTO review_log(word, main, time, utc_offset, day, grade, source, "
            "retention, state_before, elapsed_days, interval_before, scheduled_days, "
            "first_of_day) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)");
        bindLog(st, e);
        ASSERT_EQ(st.step(), SQLITE_DONE);
    }

    // The schedule and the log of the known numbers (see progress_data_test.cpp).
    void writeKnownReviews(ReviewStore& store) {
        using S = CardState;
        putState(store, 2, S::Learning, 0, 0);
        putState(store, 3, S::Review, 5, 2);
        putState(store, 4, S::Review, 30, 10);
        putState(store, 11, S::Relearning, 0, -3); // overdue: counts on today
        putState(store, 12, S::Review, 21, 29);
        putState(store, 13, S::Review, 40, 30); // the 31st day: past the forecast
        putState(store, 23, S::Review, 20, 2);
        putState(store, 24, S::Review, 100, 0);
        putState(store, 38, S::Learning, 0, 1);
        putState(store, 99, S::Review, 3, 1);

        const int32_t calendarFirst = -370; // the Monday 53 weeks back, counting this one
        const int32_t retentionFirst = -363;
        const Line lines[] = {
            // Today: two new words and a well-known word forgotten.
            {0, 3, S::New},
            {0, 3, S::New},
            {0, 1, S::Review, 25},
            // Yesterday: five well-known words remembered; a seed, which is no study.
            {-1, 3, S::Review, 30},
            {-1, 3, S::Review, 30},
            {-1, 3, S::Review, 30},
            {-1, 3, S::Review, 30},
            {-1, 3, S::Review, 30},
            {-1, 0, S::New},
            // Three days back: learning steps.
            {-3, 3, S::Learning},
            {-3, 3, S::Learning},
            // Last Sunday: four first reviews of well-known words, three remembered, and a
            // second review the same day, which retention leaves out.
            {-7, 3, S::Review, 21},
            {-7, 3, S::Review, 21},
            {-7, 3, S::Review, 21},
            {-7, 1, S::Review, 21},
            {-7, 1, S::Relearning, 21, false},
            // The first week of the retention chart; the calendar's first day, and one before.
            {retentionFirst, 3, S::Review, 40},
            {retentionFirst, 1, S::Review, 40},
            {calendarFirst, 3, S::Review, 50},
            {calendarFirst - 1, 3, S::Review, 50},
        };
        int32_t word = 1;
        for (const Line& l : lines)
            putLog(store, l, word++);
    }

    QTemporaryDir dir;
    DenseLibrary lib;
    std::shared_ptr<cKnowledge> knowledge;
    std::shared_ptr<SetClock> clock = std::make_shared<SetClock>(kStart, kChina);
};

} // namespace lexitest
