/*
 * Builds a ProgressData from three sources in a fixed order. First come the familiarity counts
 * from the knowledge base. Next, when a review database exists beside the knowledge file, come the
 * schedule, the daily log, the run and the forecast. Last come the word books, whose stages
 * combine both sources. addBooks reads the scheduled-word map that addReview fills, so a failed
 * review read empties that map and the books fall back to familiarity alone.
 */
#include "progress/progress_data.h"

#include "knowledge/knowledge.h"
#include "review/review_store.h"

#include <algorithm>
#include <unordered_map>

namespace lexi::progress {

using namespace lexi::review;

std::vector<FamiliarityBucket> familiarityBuckets() {
    // The ranges meet without gaps, so every positive count falls in exactly one bucket; to = -1
    // leaves the last bucket open-ended.
    return {{1, 1, 0},   {2, 2, 0},   {3, 4, 0},   {5, 9, 0},
            {10, 19, 0}, {20, 49, 0}, {50, 99, 0}, {100, -1, 0}};
}

int32_t mondayOf(int32_t day) {
    // Day 0, 1970-01-01, was a Thursday.
    return day - ((day + 3) % 7 + 7) % 7;
}

namespace {

Stage stageOf(const ScheduledWord& w) {
    switch (w.state) {
    case CardState::Review:
        // An interval of kWellKnownDays or more counts as well known. Any state other than Review
        // and Relearning counts as Met.
        return w.scheduledDays >= kWellKnownDays ? Stage::WellKnown : Stage::InReview;
    case CardState::Relearning:
        return Stage::InReview;
    default:
        return Stage::Met;
    }
}

void addFamiliarity(ProgressData& data, const std::unordered_map<int32_t, int32_t>& counts) {
    data.familiarity = familiarityBuckets();
    for (const auto& [word, count] : counts) {
        // Zero or negative counts are neither counted as familiar nor placed in a bucket.
        if (count <= 0)
            continue;
        ++data.familiarWords;
        for (FamiliarityBucket& b : data.familiarity)
            if (count >= b.from && (b.to < 0 || count <= b.to)) {
                ++b.words;
                break;
            }
    }
}

void addBooks(ProgressData& data, const LibraryPaths& library,
              const std::unordered_map<int32_t, int32_t>& familiarity,
              const std::unordered_map<int32_t, Stage>& scheduled) {
    for (const BookWords& book : loadAllBooks(library)) {
        BookProgress p{book.name, {}};
        for (const WordRef& w : book.words) {
            Stage s = Stage::NeverMet;
            // A scheduled stage takes precedence; familiarity only lifts a word from NeverMet to
            // Met. A word listed twice in a book is counted twice.
            if (const auto it = scheduled.find(w.word); it != scheduled.end())
                s = it->second;
            else if (const auto f = familiarity.find(w.word);
                     f != familiarity.end() && f->second > 0)
                s = Stage::Met;
            ++p.words[static_cast<int>(s)];
        }
        data.books.push_back(std::move(p));
    }
}

// The review parts; false with the reason when the database answers with an error.
bool addReview(ProgressData& data, const ReviewStore& store,
               std::unordered_map<int32_t, Stage>& scheduled) {
    StoreError e;
    const std::vector<ScheduledWord> words = store.scheduledWords(&e);
    if (!e.ok()) {
        data.reviewError = e.message;
        // Any parts filled before a failure are emptied by loadProgress.
        return false;
    }
    // emplace keeps the first stage when a word id repeats. wellKnownWords grows by 1 for each
    // WellKnown word.
    scheduled.reserve(words.size());
    for (const ScheduledWord& w : words) {
        const Stage s = stageOf(w);
        scheduled.emplace(w.word, s);
        data.wellKnownWords += s == Stage::WellKnown;
    }
    data.scheduledWords = static_cast<int32_t>(words.size());

    // One read of the log's day index serves the calendar and the weeks of retention.
    const int32_t thisMonday = mondayOf(data.today);
    // calendarFirst is the Monday 52 weeks before this one, so on a Wednesday the calendar holds
    // 52 × 7 + 3 = 367 days. Retention starts one week later and spans 52 whole weeks.
    const int32_t calendarFirst = thisMonday - (kCalendarWeeks - 1) * 7;
    const int32_t retentionFirst = thisMonday - (kRetentionWeeks - 1) * 7;
    const std::vector<DayActivity> days = store.dailyActivity(calendarFirst, data.today, &e);
    if (!e.ok()) {
        data.reviewError = e.message;
        return false;
    }
    data.calendar.days.clear();
    for (int32_t d = calendarFirst; d <= data.today; ++d)
        data.calendar.days.push_back({d, 0, 0});
    for (int32_t w = 0; w < kRetentionWeeks; ++w)
        data.retention.weeks.push_back({retentionFirst + 7 * w, 0, 0});
    for (const DayActivity& a : days) {
        // Log entries outside the window are skipped, so the index below stays in range.
        if (a.day < calendarFirst || a.day > data.today)
            continue;
        CalendarDay& c = data.calendar.days[size_t(a.day - calendarFirst)];
        c.reviews = a.reviews;
        c.newWords = a.newWords;
        if (a.day >= retentionFirst) {
            // a.day is at most today, which lies in this week, so the index is at most
            // kRetentionWeeks - 1.
            RetentionWeek& w = data.retention.weeks[size_t((a.day - retentionFirst) / 7)];
            w.firstReviews += a.matureFirst;
            w.recalled += a.matureRecalled;
        }
    }
    data.retention.desired = store.settings().desiredRetention;
    data.calendar.run = store.currentRun(&e);
    // The forecast is read only if the run was read; the single check afterwards reports whichever
    // of the two failed.
    if (e.ok())
        data.forecast = store.dueForecast(kForecastDays, &e);
    if (!e.ok()) {
        data.reviewError = e.message;
        return false;
    }
    return true;
}

} // namespace

ProgressData loadProgress(const ProgressAccount& account) {
    ProgressData data;
    data.userName = account.userName;
    // An account without a clock falls back to the system clock.
    const std::shared_ptr<const ReviewClock> clock = account.clock ? account.clock : systemClock();
    data.today = learnerDay(clock->now(), *clock);

    std::unordered_map<int32_t, int32_t> familiarity;
    // Familiarity is read whether or not a review database exists. A repeated word id keeps its
    // last count.
    if (account.knowledge)
        for (const cWordIKnow& r : account.knowledge->GetWordIKnowLedge(0))
            familiarity[r.lWordID] = r.lCount;
    addFamiliarity(data, familiarity);

    std::unordered_map<int32_t, Stage> scheduled;
    if (account.knowledge && ReviewStore::exists(account.knowledge->filePath())) {
        ReviewStore::Opened opened = ReviewStore::open(account.knowledge->filePath(), clock);
        // A failure to open records the reason but leaves reviewStarted false.
        if (!opened.store) {
            data.reviewError = opened.error.message;
        } else {
            data.reviewStarted = true;
            data.reviewEnabled = opened.store->settings().enabled;
            // After a failed read, reviewStarted stays true and reviewError is set. The review
            // parts and the scheduled map are emptied, so neither the charts nor the book stages
            // use half-read values.
            if (!addReview(data, *opened.store, scheduled)) {
                scheduled.clear();
                data.calendar = {};
                data.forecast.clear();
                data.retention.weeks.clear();
                data.scheduledWords = data.wellKnownWords = 0;
            }
        }
    }
    addBooks(data, account.library, familiarity, scheduled);
    return data;
}

} // namespace lexi::progress
