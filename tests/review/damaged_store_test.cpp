// A review database that is damaged, foreign, newer, linked or held by another program: a
// clear message by value, the file and its folder left as they were, never a crash; a database
// held for a moment only delays a grade, never loses it.
#include "review/review_schema.h"
#include "tests/review/review_fixture.h"
#include "tests/support/library_fixture.h"

#include <QFile>
#include <atomic>
#include <thread>
#include <unistd.h>

using namespace lexitest;

namespace {

// A database the test opens beside the store, as another program would.
struct OtherProgram {
    // Opens the existing file read-write without SQLITE_OPEN_CREATE, so a missing file is not
    // created.
    explicit OtherProgram(const QString& path) {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    }
    // Closing a null handle is a no-op in SQLite, so the destructor also runs after a test has
    // closed db itself.
    ~OtherProgram() { sqlite3_close_v2(db); }
    // Returns SQLite's result code for one or more statements, with no row callback.
    int exec(const char* sql) const { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    sqlite3* db = nullptr;
};

class DamagedStore : public ReviewFixture {
protected:
    // A real review database with some history, closed (its WAL folded in).
    QByteArray validDatabase() {
        {
            // Two familiar words, then 390 graded words, make a file of many pages; the test below
            // requires more than 40000 bytes.
            auto store = enable({{1, 3}, {2, 1}});
            // With no store an empty array is returned, which the caller's size assertion then
            // catches.
            if (!store)
                return {};
            for (int32_t w = 10; w < 400; ++w)
                store->recordGrade(w, w, Grade::Good, Source::StudyWindow);
        }
        // Read only after the store's scope has ended, so the file is closed and holds everything.
        return readBytes(databaseFile());
    }

    // Every way of reaching the store refuses with `status`; nothing in the folder changes.
    void expectRefused(StoreStatus status, const char* what) {
        // Listing and bytes are taken first so any file created or changed by the attempts shows
        // up.
        const QStringList before = listing();
        const QByteArray bytes = readBytes(databaseFile());
        // Both open and enable are tried; each must return no store, the expected status and, for
        // open, a message.
        ReviewStore::Opened o = open({100});
        EXPECT_EQ(o.store, nullptr) << what;
        EXPECT_EQ(o.error.status, status) << what;
        EXPECT_FALSE(o.error.message.isEmpty()) << what;
        // enable, with a familiar word to seed, must refuse too rather than start a fresh database
        // over the file.
        o = ReviewStore::enable(knowledgeFile(), {{5, 1}}, clock, {}, {100});
        EXPECT_EQ(o.store, nullptr) << what;
        EXPECT_EQ(o.error.status, status) << what;
        EXPECT_EQ(listing(), before) << what;
        EXPECT_EQ(readBytes(databaseFile()), bytes) << what;
    }
};

TEST_F(DamagedStore, DamagedForeignAndNewerFilesAreRefusedUntouched) {
    const QByteArray valid = validDatabase();
    ASSERT_GT(valid.size(), 40000);
    QByteArray garbage(8192, '\0');
    for (int i = 0; i < garbage.size(); ++i)
        garbage[i] = char((i * 7919 + 13) % 251);
    QByteArray torn = valid;
    // Assumes 4096-byte pages: from the second page on, 64 bytes starting 100 into each page
    // become 0xA5, while the first page and its header are left intact.
    for (int i = 4096; i < valid.size(); i += 4096) // every page after the first scribbled on
        for (int j = 0; j < 64; ++j)
            torn[i + 100 + j] = char(0xA5);
    QByteArray newer = valid;
    // Bytes 60 to 63 of an SQLite header hold user_version, big-endian; setting it to
    // kSchemaVersion + 1 must give NewerVersion rather than Damaged.
    newer[60] = 0, newer[61] = 0, newer[62] = 0, newer[63] = char(kSchemaVersion + 1);

    const struct {
        QByteArray bytes;
        StoreStatus status;
        const char* what;
    } cases[] = {
        {garbage, StoreStatus::Damaged, "garbage"},
        {QByteArray(), StoreStatus::Damaged, "an empty file"},
        {"这不是数据库\n", StoreStatus::Damaged, "a text file"},
        {valid.left(valid.size() / 2), StoreStatus::Damaged, "cut in half"},
        {valid.left(100), StoreStatus::Damaged, "cut inside the header"},
        {torn, StoreStatus::Damaged, "pages scribbled on"},
        {newer, StoreStatus::NewerVersion, "a newer schema"},
    };
    // Each case overwrites the same file, then checks that both ways in refuse it untouched.
    for (const auto& c : cases) {
        writeBytes(databaseFile(), c.bytes);
        expectRefused(c.status, c.what);
    }
}

TEST_F(DamagedStore, AnotherSqliteDatabaseIsNotAReviewDatabase) {
    {
        sqlite3* db = nullptr;
        // sqlite3_open creates the file, giving a valid SQLite database with nothing of the store
        // in it.
        sqlite3_open(QFile::encodeName(databaseFile()).constData(), &db); // creates it
        EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE notes(x); INSERT INTO notes VALUES(1)", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    expectRefused(StoreStatus::Damaged, "tables of another program");
    {
        OtherProgram other(databaseFile());
        // Setting user_version to 1 alone does not make it pass: the tables are still foreign, so
        // the status stays Damaged.
        ASSERT_EQ(other.exec("PRAGMA user_version = 1"), SQLITE_OK);
    }
    expectRefused(StoreStatus::Damaged, "our version number, other tables");
}

TEST_F(DamagedStore, LinksAndOtherFilesAreNeverOpened) {
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString target = elsewhere.path() + "/real.review";
    const QByteArray valid = validDatabase();
    writeBytes(target, valid);
    // Removed so a link can be made under its name.
    QFile::remove(databaseFile());

    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(),
                        QFile::encodeName(databaseFile()).constData()),
              0);
    expectRefused(StoreStatus::Linked, "a symbolic link");
    QFile::remove(databaseFile());

    // A hard link is a second name for the same file, so refusing it means the store checks more
    // than whether the path is a symbolic link.
    ASSERT_EQ(::link(QFile::encodeName(target).constData(),
                     QFile::encodeName(databaseFile()).constData()),
              0);
    expectRefused(StoreStatus::Linked, "a second hard link");
    QFile::remove(databaseFile());

    // A folder at the database's path gives NotAFile, not Damaged.
    ASSERT_TRUE(QDir().mkdir(databaseFile()));
    expectRefused(StoreStatus::NotAFile, "a folder");
    QDir().rmdir(databaseFile());

    // The database itself is a plain file, but its -wal path is a link to a file that does not
    // exist yet; refusing must leave the target unchanged and create no -wal beside it.
    writeBytes(databaseFile(), valid);
    ASSERT_EQ(::symlink(QFile::encodeName(target + "-wal").constData(),
                        QFile::encodeName(databaseFile() + "-wal").constData()),
              0);
    expectRefused(StoreStatus::Linked, "its WAL a link");
    QFile::remove(databaseFile() + "-wal");
    EXPECT_EQ(readBytes(target), valid);
    EXPECT_FALSE(QFile::exists(target + "-wal"));

    // The account's folder reached through a link.
    const QString linkedFolder = elsewhere.path() + "/Word";
    ASSERT_EQ(::symlink(QFile::encodeName(dir.path()).constData(),
                        QFile::encodeName(linkedFolder).constData()),
              0);
    const ReviewStore::Opened o =
        ReviewStore::open(linkedFolder + "/annLibrary.know", clock, {100});
    EXPECT_EQ(o.error.status, StoreStatus::Linked);
    // The plain file itself still opens.
    EXPECT_TRUE(open().store);
}

TEST_F(DamagedStore, AGradeWaitsForAnotherProgramsWriteAndIsNeverLost) {
    ASSERT_TRUE(enable());
    ReviewStore::Opened o = open({100});
    ASSERT_TRUE(o.store);
    ReviewStore& store = *o.store;
    ASSERT_TRUE(store.recordGrade(1, 1, Grade::Good, Source::StudyWindow).ok());

    OtherProgram other(databaseFile());
    // BEGIN IMMEDIATE takes the write lock and the transaction is left open, so the store cannot
    // write.
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE; INSERT INTO settings VALUES('other', 1)"), SQLITE_OK);
    // Held past the wait: refused by value, nothing written; reading goes on beside the writer.
    const GradeResult refused = store.recordGrade(2, 2, Grade::Good, Source::Tip);
    EXPECT_EQ(refused.error.status, StoreStatus::Busy);
    EXPECT_EQ(refused.error.message,
              "复习记录文件正被其他程序使用,这次操作没有完成(没有记录),请稍后再试.");
    // Reading goes on while the other program holds the write: totals still count the single entry
    // and dueToday reports no error.
    EXPECT_EQ(store.totals().logEntries, 1);
    StoreError e;
    EXPECT_EQ(store.dueToday(&e).size(), 1u);
    EXPECT_TRUE(e.ok());
    ASSERT_EQ(other.exec("COMMIT"), SQLITE_OK);
    // Once the other program commits, the same grade is recorded.
    ASSERT_TRUE(store.recordGrade(2, 2, Grade::Good, Source::Tip).ok());

    // Held for a moment within the wait: the grade waits and is recorded.
    ReviewStore::Opened patient = open({10'000});
    ASSERT_TRUE(patient.store);
    // holding is set only after the holder has the lock, so the grade below is certain to meet it.
    std::atomic<bool> holding{false};
    std::thread holder([&] {
        OtherProgram brief(databaseFile());
        brief.exec("BEGIN IMMEDIATE; INSERT INTO settings VALUES('brief', 1)");
        holding = true;
        ::usleep(200'000);
        brief.exec("COMMIT");
    });
    // Spins until the holder thread has taken the lock.
    while (!holding)
        std::this_thread::yield();
    const GradeResult waited = patient.store->recordGrade(3, 3, Grade::Again, Source::Tip);
    holder.join();
    EXPECT_TRUE(waited.ok()) << waited.error.message.toStdString();
    // Three entries: words 1, 2 and 3, so the grade that waited was recorded once.
    EXPECT_EQ(patient.store->totals().logEntries, 3);
}

TEST_F(DamagedStore, ADatabaseLockedWholeIsBusyNotDamaged) {
    ASSERT_TRUE(enable({{4, 1}}));
    OtherProgram other(databaseFile());
    // EXCLUSIVE locking mode with BEGIN EXCLUSIVE blocks readers as well, so even opening fails,
    // and the status must be Busy, not Damaged.
    ASSERT_EQ(other.exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                         "INSERT INTO settings VALUES('mine', 1)"),
              SQLITE_OK);
    const ReviewStore::Opened o = open({100});
    EXPECT_EQ(o.store, nullptr);
    EXPECT_EQ(o.error.status, StoreStatus::Busy);
    EXPECT_EQ(ReviewStore::enable(knowledgeFile(), {}, clock, {}, {100}).error.status,
              StoreStatus::Busy);
    ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);
    // Closed here and set to null so the destructor's close finds nothing left to do.
    sqlite3_close_v2(other.db);
    other.db = nullptr;
    ReviewStore::Opened again = open();
    ASSERT_TRUE(again.store);
    // The rollback dropped the other program's row; the one entry is the word seeded by enable.
    EXPECT_EQ(again.store->totals().logEntries, 1);
}

} // namespace
