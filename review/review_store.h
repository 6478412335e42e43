// ReviewStore: one account's review database. It lives beside the account's knowledge file
// ("<name>Library.review", see knowledge/review_files.h), owner-only, never opened through a
// link, in SQLite's WAL journal with every commit synced (synchronous=FULL): a grade whose
// recordGrade returned is on disk and survives a kill or a power cut. It holds the review log
// (every grade, with what is needed to replay it), each word's schedule (rebuildable from the
// log) and the account's review settings. Without the file, review is off and nothing is
// created until enable().
//
// Every failure comes back by value (StoreError, with the text for the learner); a damaged,
// foreign or newer database is never written to.
#pragma once

#include "review/book_words.h"
#include "review/review_clock.h"
#include "review/review_messages.h"
#include "review/review_records.h"
#include "review/sqlite_db.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class cKnowledge;

namespace lexi::review {

constexpr int32_t kSchemaVersion = 1;

struct StoreOptions {
    // How long a write waits for another program's transaction before it gives up (Busy).
    int32_t busyTimeoutMs = 5000;
};

struct GradeResult {
    StoreError error;
    WordState state;   // the word's schedule after the grade
    int64_t logId = 0; // the grade's line in the log
    bool ok() const { return error.ok(); }
};

class ReviewStore {
public:
    struct Opened {
        std::unique_ptr<ReviewStore> store; // null when error is not Ok
        StoreError error;
    };

    // The database file of a knowledge file (whether or not it exists).
    static QString databasePath(const QString& knowledgeFile);
    // Review was switched on for this account once: the database file (or something in its
    // place) is there. Reads no byte of it.
    static bool exists(const QString& knowledgeFile);

    // Opens the existing database; Missing when there is none (nothing is created).
    static Opened open(const QString& knowledgeFile,
                       std::shared_ptr<const ReviewClock> clock = systemClock(),
                       StoreOptions options = {});
    // Switches review on: creates the database when there is none (its settings from
    // `settings`, enabled), or opens the existing one and sets it enabled. Words of `familiar`
    // with a count above 0 that are not scheduled yet enter as known once, due spread over the
    // coming weeks (seeding.h). A database that cannot be opened is left as it is.
    static Opened enable(const QString& knowledgeFile, const std::vector<FamiliarWord>& familiar,
                         std::shared_ptr<const ReviewClock> clock = systemClock(),
                         const ReviewSettings& settings = {}, StoreOptions options = {});

    ~ReviewStore();
    ReviewStore(const ReviewStore&) = delete;
    ReviewStore& operator=(const ReviewStore&) = delete;

    const QString& path() const { return path_; }
    const ReviewClock& clock() const { return *clock_; }
    const Fsrs& scheduler() const { return fsrs_; }

    const ReviewSettings& settings() const { return settings_; }
    // Checks the ranges, then stores all of them in one transaction.
    StoreError setSettings(const ReviewSettings& settings);
    StoreError setEnabled(bool enabled);

    // Records one grade now (the clock's time) in one transaction: the log line and the
    // word's new schedule, synced before this returns.
    GradeResult recordGrade(int32_t word, int32_t main, Grade grade, Source source);

    std::optional<WordState> wordState(int32_t word, StoreError* error = nullptr) const;
    std::optional<LogEntry> logEntry(int64_t id, StoreError* error = nullptr) const;
    // The whole log in order (for rebuilds and checks; the statistics window aggregates in SQL).
    std::vector<LogEntry> logEntries(StoreError* error = nullptr) const;
    std::vector<WordState> allStates(StoreError* error = nullptr) const;

    // The learner's day now.
    int32_t today() const;
    // Words due by the end of today's learner day, lowest probability of recall first. Words
    // in their (re)learning steps since today are all listed; the others (words in review,
    // and (re)learning words left from an earlier day) only up to what the daily cap leaves
    // for today after today's reviews.
    std::vector<DueWord> dueToday(StoreError* error = nullptr) const;
    // Today's new words: the book's words in its order, skipping every word already in the
    // schedule, as many as the daily number leaves for today.
    std::vector<WordRef> newWordsToday(const BookWords& book, StoreError* error = nullptr) const;
    TodayCounts countsToday(const BookWords& book, StoreError* error = nullptr) const;
    // Due words for each of the `days` learner days from today (overdue ones on today).
    std::vector<DayCount> dueForecast(int32_t days, StoreError* error = nullptr) const;
    ReviewTotals totals(StoreError* error = nullptr) const;
    // The days from `fromDay` to `toDay` (learner days) on which anything was graded, in order.
    // Read from the log's day index alone, so a year of a long log costs little.
    std::vector<DayActivity> dailyActivity(int32_t fromDay, int32_t toDay,
                                           StoreError* error = nullptr) const;

    // Every scheduled word with its state and interval (the statistics' books), from the
    // schedule's (state, scheduled_days) index alone.
    std::vector<ScheduledWord> scheduledWords(StoreError* error = nullptr) const;
    // The current run of days with grades, day by day back from today through the log's day
    // index (one lookup a day of the run).
    StudyRun currentRun(StoreError* error = nullptr) const;

    // Each word's schedule replayed from the log alone.
    std::vector<WordState> replayLog(StoreError* error = nullptr) const;
    // Replaces the schedule table with replayLog() in one transaction.
    StoreError rebuildFromLog();

    // The connection, for tests and benchmarks that compare against plain SQL.
    sqlite3* connection() const { return db_.get(); }

private:
    ReviewStore(Database db, QString path, std::shared_ptr<const ReviewClock> clock);
    StoreError loadSettings();
    StoreError sqlError() const;
    StoreError writeSettings(const ReviewSettings& settings);
    // Grades of today's learner day: reviews of words in review (each word once), new words.
    bool doneToday(int32_t day, int32_t& reviewed, int32_t& introduced) const;

    Database db_;
    QString path_;
    std::shared_ptr<const ReviewClock> clock_;
    ReviewSettings settings_;
    Fsrs fsrs_;
    // Prepared once: the statements of a grade.
    mutable Statement selectState_, insertLog_, upsertState_;
};

// The familiarity records of a knowledge base that count above 0.
std::vector<FamiliarWord> familiarWords(const cKnowledge& knowledge);

} // namespace lexi::review
