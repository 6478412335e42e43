// What the "学习统计" window shows, as plain values: one part per chart, worked out from the
// account's review database, its knowledge file (familiarity) and the library's word books.
// Nothing here draws; the chart models (chart_models.h) hand these values to the views.
#pragma once

#include "review/book_words.h"
#include "review/review_clock.h"
#include "review/review_records.h"

#include <QString>
#include <memory>
#include <vector>

class cKnowledge;

namespace lexi::progress {

// The account whose progress is shown: its knowledge base (familiarity counts; the review
// database lies beside its file), the library's paths (the word books) and the clock that says
// which learner day it is.
struct ProgressAccount {
    QString userName;
    std::shared_ptr<const cKnowledge> knowledge;
    review::LibraryPaths library;
    std::shared_ptr<const review::ReviewClock> clock = review::systemClock();
};

// Where a word of a book stands.
enum class Stage {
    NeverMet,  // no familiarity and never graded
    Met,       // familiarity above 0, or graded but still in its first steps
    InReview,  // in review (or relearning after a lapse) at an interval under 21 days
    WellKnown, // in review at an interval of 21 days or more
};
constexpr int kStageCount = 4;
constexpr int32_t kWellKnownDays = 21;

struct BookProgress {
    QString name;
    int32_t words[kStageCount] = {}; // by Stage
    int32_t count(Stage s) const { return words[static_cast<int>(s)]; }
    int32_t total() const { return words[0] + words[1] + words[2] + words[3]; }
};

// A learner day's grades (seeds not counted) and the words first met on it.
struct CalendarDay {
    int32_t day = 0; // learner days since 1970-01-01
    int32_t reviews = 0;
    int32_t newWords = 0;
};

struct Calendar {
    // Whole weeks (Monday first) ending with today's, one entry per day up to today.
    std::vector<CalendarDay> days;
    review::StudyRun run;
};

// First reviews of the day of well-known words in one week, and how many were remembered.
struct RetentionWeek {
    int32_t monday = 0; // learner day of the week's Monday
    int32_t firstReviews = 0;
    int32_t recalled = 0;
    // 0 .. 1; only meaningful when firstReviews > 0.
    double share() const { return firstReviews > 0 ? double(recalled) / firstReviews : 0; }
};

struct Retention {
    std::vector<RetentionWeek> weeks; // the last kRetentionWeeks weeks, today's week last
    double desired = 0.9;             // the account's desired retention
};

// Words whose familiarity count lies in [from, to] (to < 0: no upper end).
struct FamiliarityBucket {
    int32_t from = 0;
    int32_t to = 0;
    int32_t words = 0;
};

constexpr int kCalendarWeeks = 53;
constexpr int kForecastDays = 30;
constexpr int kRetentionWeeks = 52;

struct ProgressData {
    QString userName;
    int32_t today = 0;
    // Review was switched on once: the database is there and opened.
    bool reviewStarted = false;
    bool reviewEnabled = false;
    // Why the review database could not be read (empty when it could, or when there is none).
    QString reviewError;

    std::vector<BookProgress> books;
    Calendar calendar;
    std::vector<review::DayCount> forecast; // kForecastDays days from today
    Retention retention;
    std::vector<FamiliarityBucket> familiarity;

    // Totals for the window's summary line.
    int32_t scheduledWords = 0;
    int32_t wellKnownWords = 0;
    int32_t familiarWords = 0; // familiarity count above 0
};

// The bucket edges of the familiarity chart: 1, 2, 3-4, 5-9, 10-19, 20-49, 50-99, 100 and more.
std::vector<FamiliarityBucket> familiarityBuckets();

// The learner day of the Monday of `day`'s week.
int32_t mondayOf(int32_t day);

// Reads everything the window shows. Never fails as a whole: a review database that cannot be
// read leaves the review parts empty with the reason in reviewError.
ProgressData loadProgress(const ProgressAccount& account);

} // namespace lexi::progress
