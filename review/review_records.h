// The values the review store hands out and takes in.
//
// A word is its English word number (lEindex), as familiarity records count it: the learner
// remembers a headword, one headword may carry several main entries (meanings), and the
// familiarity count that seeds the schedule and that "熟记一次" raises is per English number.
// Each grade also keeps the main number of the entry that was shown (0 when none was), so a
// window can show the same entry again.
#pragma once

#include "review/fsrs.h"

#include <QString>
#include <cstdint>

namespace lexi::review {

// Where a grade was given. Stored as these numbers.
enum class Source : int32_t {
    Seed = 0,        // entered as known when review was switched on
    StudyWindow = 1, // "熟记一次" / "忘了" in the study window
    Tip = 2,         // "记得" / "忘了" in a tip
    Manager = 3,     // the knowledge manager
};

// Per-account settings, kept in the review database itself.
struct ReviewSettings {
    bool enabled = true;
    double desiredRetention = kDefaultRetention; // 0.70 .. 0.97
    int32_t dailyNew = 20;                       // new words a day, 0 .. 999
    int32_t dailyReviewCap = 200;                // reviews a day, 1 .. 9999
    QString book; // the lesson group new words come from ("中考", "高考", ...); empty: none

    bool operator==(const ReviewSettings&) const = default;
};

// A word's schedule as stored.
struct WordState {
    int32_t word = 0; // English number
    int32_t main = 0; // main number last shown, 0 when unknown
    Card card;
    int32_t dueDay = 0;  // learner day of card.due
    int32_t lastDay = 0; // learner day of card.lastReview

    bool operator==(const WordState&) const = default;
};

// A word due today, with its probability of recall now.
struct DueWord {
    WordState state;
    double retrievability = 0;
};

// A word of the library: its English number and the main number of its entry.
struct WordRef {
    int32_t word = 0;
    int32_t main = 0;

    bool operator==(const WordRef&) const = default;
};

// One line of the review log.
struct LogEntry {
    int64_t id = 0;
    int32_t word = 0;
    int32_t main = 0;
    int64_t time = 0;      // ms since 1970 UTC
    int32_t utcOffset = 0; // seconds east of UTC then
    int32_t day = 0;       // learner day
    int32_t grade = 0;     // 0 entered as known (seed), 1..4 Again..Easy
    Source source = Source::StudyWindow;
    double retention = kDefaultRetention; // desired retention in force
    CardState stateBefore = CardState::New;
    int32_t elapsedDays = 0;    // learner days since the word's previous review
    int32_t intervalBefore = 0; // the interval the word had been given
    int32_t scheduledDays = 0;  // the interval it was given now (0: a step in minutes)
    bool firstOfDay = true;     // the word's first review of its learner day

    bool operator==(const LogEntry&) const = default;
};

// The counts the lesson tree shows: "今日复习 (n)" and "新词 (n)".
struct TodayCounts {
    int32_t due = 0;           // due by the end of today, within the daily review cap
    int32_t dueAll = 0;        // due by the end of today, without the cap
    int32_t newWords = 0;      // today's new words still to meet
    int32_t reviewedToday = 0; // words reviewed today (met before today), each once
    int32_t newToday = 0;      // new words met today
};

// Words due on one learner day (overdue words count on the first day asked for).
struct DayCount {
    int32_t day = 0;
    int32_t young = 0;  // interval under 21 days
    int32_t mature = 0; // interval of 21 days or more
    int32_t total() const { return young + mature; }
};

// One learner day of the log, for the statistics: grades given (seeds not counted), words met
// for the first time, and the first reviews of the day of well-known words (interval of 21
// days or more before the review) with how many of them were recalled (Hard, Good or Easy).
struct DayActivity {
    int32_t day = 0;
    int32_t reviews = 0;
    int32_t newWords = 0;
    int32_t matureFirst = 0;
    int32_t matureRecalled = 0;

    bool operator==(const DayActivity&) const = default;
};

struct ReviewTotals {
    int32_t words = 0; // words in the schedule
    int32_t learning = 0;
    int32_t review = 0;
    int32_t relearning = 0;
    int32_t mature = 0; // in review with an interval of 21 days or more
    int64_t logEntries = 0;
    int64_t lapses = 0;
};

// A scheduled word's place, for the statistics: its state and the interval it was given.
struct ScheduledWord {
    int32_t word = 0;
    CardState state = CardState::New;
    int32_t scheduledDays = 0;

    bool operator==(const ScheduledWord&) const = default;
};

// The learner days in a row, up to today, on which anything was graded. A run that reached
// yesterday is still the current one while today has no grade yet.
struct StudyRun {
    int32_t days = 0;    // 0: no grade yesterday or today
    int32_t lastDay = 0; // today or yesterday; 0 when days is 0
    bool today = false;  // today has a grade

    bool operator==(const StudyRun&) const = default;
};

// A word the knowledge file counts as familiar.
struct FamiliarWord {
    int32_t word = 0; // English number
    int32_t count = 0;
};

} // namespace lexi::review
