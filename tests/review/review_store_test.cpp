// The review database: created only by switching review on, owner-only, in WAL with full
// syncs; settings kept in it; each grade one transaction that a reopened store reads back.
#include "review/review_schema.h"
#include "tests/review/review_fixture.h"

#include <QFile>
#include <sys/stat.h>

using namespace lexitest;

namespace {

using ReviewStoreTest = ReviewFixture;

// Returns only the permission bits from lstat, which reads the entry itself and does not follow a
// symlink. Type bits are masked off with 0777, and a failed stat gives 0, so a missing file can
// never compare equal to 0600.
mode_t modeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

QString pragma(sqlite3* db, const char* sql) {
    Statement s(db, sql);
    return s.valid() && s.step() == SQLITE_ROW ? s.text(0) : QString();
}

// Opening before review was ever enabled must fail with Missing and a message. The folder listing,
// hidden entries and sizes included, must also be unchanged, so not even an empty database or
// journal may appear.
TEST_F(ReviewStoreTest, OffCreatesNothing) {
    const QStringList before = listing();
    EXPECT_FALSE(ReviewStore::exists(knowledgeFile()));
    const ReviewStore::Opened o = open();
    EXPECT_EQ(o.store, nullptr);
    EXPECT_EQ(o.error.status, StoreStatus::Missing);
    EXPECT_FALSE(o.error.message.isEmpty());
    EXPECT_EQ(listing(), before);
}

TEST_F(ReviewStoreTest, EnablingCreatesAPrivateWalDatabaseBesideTheKnowledgeFile) {
    ::umask(022);
    // With the mask at 022 just above, a file created with default permissions would be 0644. The
    // 0600 checks below can therefore pass only if the store restricts the mode itself.
    auto store = enable();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->path(), databaseFile());
    EXPECT_TRUE(ReviewStore::exists(knowledgeFile()));
    EXPECT_EQ(modeOf(databaseFile()), 0600u);
    EXPECT_EQ(pragma(store->connection(), "PRAGMA journal_mode"), QStringLiteral("wal"));
    // FULL (2): the WAL is synced at every commit.
    EXPECT_EQ(pragma(store->connection(), "PRAGMA synchronous"), QStringLiteral("2"));
    EXPECT_EQ(pragma(store->connection(), "PRAGMA user_version"), QString::number(kSchemaVersion));
    EXPECT_TRUE(store->settings().enabled);
    // Enabling with default settings stores retention 0.90, 20 new words a day, a daily cap of 200
    // and no book.
    EXPECT_EQ(store->settings(), (ReviewSettings{true, 0.90, 20, 200, QString()}));
    // A committed grade makes SQLite create the WAL and shared-memory companions, so the loop
    // below has them to check.
    ASSERT_TRUE(store->recordGrade(7, 7, Grade::Good, Source::StudyWindow).ok());
    // SQLite gives its companions the database's mode; no temporary file is left.
    for (const QString& f : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden)) {
        // Any leftover file whose name contains ".tmp-" would fail here.
        EXPECT_FALSE(f.contains(QLatin1String(".tmp-"))) << f.toStdString();
        if (f.startsWith(QLatin1String("annLibrary.review"))) {
            EXPECT_EQ(modeOf(dir.path() + u'/' + f), 0600u) << f.toStdString();
        }
    }
}

TEST_F(ReviewStoreTest, SettingsLiveInTheDatabase) {
    auto store = enable({}, {true, 0.85, 10, 150, QStringLiteral("高考")});
    ASSERT_TRUE(store);
    EXPECT_EQ(store->settings(), (ReviewSettings{true, 0.85, 10, 150, QStringLiteral("高考")}));
    const ReviewSettings changed{true, 0.93, 35, 400, QStringLiteral("中考")};
    ASSERT_TRUE(store->setSettings(changed).ok());
    // A new retention reaches the scheduler's parameters at once, without reopening the store.
    EXPECT_DOUBLE_EQ(store->scheduler().parameters().desiredRetention, 0.93);

    const struct {
        ReviewSettings settings;
        const char* why;
    } refused[] = {
        {{true, 0.69, 20, 200, {}}, "retention below 0.70"},
        {{true, 0.98, 20, 200, {}}, "retention above 0.97"},
        {{true, std::nan(""), 20, 200, {}}, "retention not a number"},
        {{true, 0.9, -1, 200, {}}, "negative daily new"},
        {{true, 0.9, 1000, 200, {}}, "daily new above 999"},
        {{true, 0.9, 20, 0, {}}, "a cap of nothing"},
        {{true, 0.9, 20, 10000, {}}, "cap above 9999"},
    };
    // Every refused setting must give InvalidSetting with a message. The accepted ranges are
    // retention 0.70 to 0.97, 0 to 999 new words and a cap of 1 to 9999.
    for (const auto& r : refused) {
        const StoreError e = store->setSettings(r.settings);
        EXPECT_EQ(e.status, StoreStatus::InvalidSetting) << r.why;
        EXPECT_FALSE(e.message.isEmpty()) << r.why;
    }
    // The refused attempts must have left the last accepted settings in place.
    EXPECT_EQ(store->settings(), changed);
    store.reset();
    ReviewStore::Opened again = open();
    ASSERT_TRUE(again.store);
    EXPECT_EQ(again.store->settings(), changed);
    // Enabling checks settings too, so a retention of 0.5 is refused there as well.
    EXPECT_EQ(
        ReviewStore::enable(knowledgeFile(), {}, clock, {true, 0.5, 20, 200, {}}).error.status,
        StoreStatus::InvalidSetting);
}

TEST_F(ReviewStoreTest, SwitchingOffKeepsTheLogAndOnAgainSeedsOnlyNewFamiliarWords) {
    auto store = enable({{5, 2}});
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->recordGrade(9, 9, Grade::Again, Source::Tip).ok());
    ASSERT_TRUE(store->setEnabled(false).ok());
    store.reset();
    {
        ReviewStore::Opened off = open();
        ASSERT_TRUE(off.store);
        EXPECT_FALSE(off.store->settings().enabled);
        // The two lines are the seed entry for word 5 and the grade of word 9, both kept while
        // review is off.
        EXPECT_EQ(off.store->totals().logEntries, 2);
    }
    clock->advance(24 * kHour);
    // Word 5, now with count 9, and word 9 already have schedules, so only 11 is seeded. That
    // gives the third log line, with grade 0 and the Seed source.
    store = enable({{5, 9}, {9, 3}, {11, 1}});
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->settings().enabled);
    // 5 and 9 are scheduled already; 11 is new to the schedule.
    const std::vector<LogEntry> log = store->logEntries();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2].word, 11);
    EXPECT_EQ(log[2].grade, 0);
    EXPECT_EQ(log[2].source, Source::Seed);
}

TEST_F(ReviewStoreTest, AGradeIsLoggedAndScheduledAndReadBackAfterReopening) {
    auto store = enable();
    ASSERT_TRUE(store);
    // A first Good on a new word puts it into Learning, due ten minutes later at kStart + 600000.
    const GradeResult first = store->recordGrade(42, 420, Grade::Good, Source::StudyWindow);
    ASSERT_TRUE(first.ok()) << first.error.message.toStdString();
    EXPECT_EQ(first.state.card.state, CardState::Learning);
    EXPECT_EQ(first.state.card.due, kStart + 10 * 60'000);
    // Eleven minutes on, the step has passed, and the second Good moves the word to Review.
    clock->advance(11 * 60'000);
    const GradeResult second = store->recordGrade(42, 0, Grade::Good, Source::Tip);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second.state.card.state, CardState::Review);
    EXPECT_EQ(second.state.main, 420); // the entry last shown is kept
    store.reset();

    ReviewStore::Opened o = open();
    ASSERT_TRUE(o.store);
    // The reopened store must read back exactly the state the grade returned.
    EXPECT_EQ(o.store->wordState(42), second.state);
    const std::optional<LogEntry> line = o.store->logEntry(second.logId);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->word, 42);
    // The log line records the main number actually passed (0), while the state keeps 420.
    EXPECT_EQ(line->main, 0);
    EXPECT_EQ(line->grade, 3);
    EXPECT_EQ(line->source, Source::Tip);
    EXPECT_EQ(line->time, kStart + 11 * 60'000);
    EXPECT_EQ(line->utcOffset, kChina);
    // Eleven minutes after kStart is still the same learner day. The word was already graded that
    // day, so this line is not its first of the day.
    EXPECT_EQ(line->day, learnerDay(kStart, kChina));
    EXPECT_EQ(line->stateBefore, CardState::Learning);
    EXPECT_FALSE(line->firstOfDay);
    EXPECT_EQ(line->scheduledDays, second.state.card.scheduledDays);
    // A word that was never graded has no state at all.
    EXPECT_FALSE(o.store->wordState(43).has_value());
}

TEST_F(ReviewStoreTest, WhatCannotBeAGradeRecordsNothing) {
    auto store = enable();
    ASSERT_TRUE(store);
    // Word numbers must be positive and main numbers non-negative, with 0 allowed. Grades run from
    // 1 to 4, Seed is refused from callers, and an out-of-range source is refused too; every case
    // gives InvalidWord.
    const struct {
        int32_t word, main, grade;
        Source source;
    } bad[] = {
        {0, 1, 3, Source::StudyWindow},
        {-4, 1, 3, Source::StudyWindow},
        {3, -1, 3, Source::StudyWindow},
        {3, 3, 0, Source::StudyWindow},
        {3, 3, 5, Source::Tip},
        {3, 3, 3, Source::Seed},
        {3, 3, 3, static_cast<Source>(9)},
    };
    for (const auto& b : bad)
        EXPECT_EQ(
            store->recordGrade(b.word, b.main, static_cast<Grade>(b.grade), b.source).error.status,
            StoreStatus::InvalidWord);
    // None of the refused grades may write a log line.
    EXPECT_EQ(store->totals().logEntries, 0);
}

// A ".know" suffix, matched in any case, becomes ".review"; a name without it gets ".review"
// appended.
TEST(ReviewFiles, TheDatabaseIsNamedAfterTheKnowledgeFile) {
    EXPECT_EQ(ReviewStore::databasePath(QStringLiteral("/d/Word/annLibrary.know")),
              QStringLiteral("/d/Word/annLibrary.review"));
    EXPECT_EQ(ReviewStore::databasePath(QStringLiteral("/d/Word/x.KNOW")),
              QStringLiteral("/d/Word/x.review"));
    EXPECT_EQ(ReviewStore::databasePath(QStringLiteral("/d/Word/odd")),
              QStringLiteral("/d/Word/odd.review"));
}

} // namespace
