// Order checks remembered per user: a mark speaks only for the same two files unchanged, is
// not taken for files changed just before their check, and a damaged marks file holds none.
#include "library/binary_fields.h"
#include "library/file_stamp.h"
#include "library/match_mode.h"
#include "library/order_check_marks.h"
#include "library/word_files.h"
#include "library/word_order_file.h"
#include "tests/support/library_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using namespace lexitest;

namespace {

constexpr int64_t kSecond = 1000000000;

lexi::FileIdentity identityAt(const QString& path) {
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return lexi::identityOf(st);
}

lexi::OrderCheckMark sampleMark() {
    return {"english",
            14,
            {1, 2, 300, 40 * kSecond, 50 * kSecond},
            {1, 3, 88, 41 * kSecond, 51 * kSecond}};
}

// A marks folder of the test's own, and marks taken at once (a test's files are seconds old).
class OrderCheckMarks : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        savedCache = qgetenv("XDG_CACHE_HOME");
        hadCache = qEnvironmentVariableIsSet("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.path() + "/cache"));
        marks = lexi::orderCheckMarksPath();
        lexi::setOrderCheckSettleNs(0);
    }
    void TearDown() override {
        lexi::setOrderCheckSettleNs(3 * kSecond);
        if (hadCache)
            qputenv("XDG_CACHE_HOME", savedCache);
        else
            qunsetenv("XDG_CACHE_HOME");
    }

    QTemporaryDir dir;
    QString marks;
    QByteArray savedCache;
    bool hadCache = false;
};

TEST_F(OrderCheckMarks, AMarkSpeaksOnlyForTheSameTwoFilesUnchanged) {
    EXPECT_EQ(marks, dir.path() + "/cache/lexipet/order-checks");
    const lexi::OrderCheckMark mark = sampleMark();
    EXPECT_FALSE(lexi::hasOrderCheckMark(marks, mark)) << "no marks file yet";
    ASSERT_TRUE(lexi::addOrderCheckMark(marks, mark, 100 * kSecond));
    EXPECT_TRUE(lexi::hasOrderCheckMark(marks, mark));

    struct Change {
        const char* what;
        void (*apply)(lexi::OrderCheckMark&);
    };
    const Change changes[] = {
        {"other kind", [](lexi::OrderCheckMark& m) { m.kind = "chinese"; }},
        {"other count", [](lexi::OrderCheckMark& m) { m.entries = 15; }},
        {"word file on another device", [](lexi::OrderCheckMark& m) { m.words.device = 9; }},
        {"word file replaced", [](lexi::OrderCheckMark& m) { m.words.inode = 7; }},
        {"word file grown", [](lexi::OrderCheckMark& m) { m.words.size = 301; }},
        {"word file time set", [](lexi::OrderCheckMark& m) { m.words.mtimeNs += 1; }},
        {"word file written", [](lexi::OrderCheckMark& m) { m.words.ctimeNs += 1; }},
        {"order file replaced", [](lexi::OrderCheckMark& m) { m.order.inode = 8; }},
        {"order file written", [](lexi::OrderCheckMark& m) { m.order.ctimeNs += kSecond; }},
        {"the files swapped", [](lexi::OrderCheckMark& m) { std::swap(m.words, m.order); }},
    };
    for (const Change& c : changes) {
        lexi::OrderCheckMark other = sampleMark();
        c.apply(other);
        EXPECT_FALSE(lexi::hasOrderCheckMark(marks, other)) << c.what;
    }
}

TEST_F(OrderCheckMarks, FilesChangedJustBeforeTheirCheckAreNotRemembered) {
    lexi::setOrderCheckSettleNs(3 * kSecond);
    const lexi::OrderCheckMark mark = sampleMark(); // change times 50 s and 51 s
    EXPECT_FALSE(lexi::addOrderCheckMark(marks, mark, 53 * kSecond)) << "order file 2 s old";
    EXPECT_FALSE(lexi::hasOrderCheckMark(marks, mark));
    lexi::OrderCheckMark newWords = mark;
    newWords.words.ctimeNs = 52 * kSecond;
    EXPECT_FALSE(lexi::addOrderCheckMark(marks, newWords, 54 * kSecond)) << "word file 2 s old";
    EXPECT_TRUE(lexi::addOrderCheckMark(marks, mark, 54 * kSecond));
    EXPECT_TRUE(lexi::hasOrderCheckMark(marks, mark));
}

TEST_F(OrderCheckMarks, ADamagedMarksFileHoldsNoMarksAndTheNextMarkReplacesIt) {
    const lexi::OrderCheckMark mark = sampleMark();
    ASSERT_TRUE(lexi::addOrderCheckMark(marks, mark, 100 * kSecond));
    const QByteArray good = readBytes(marks);
    const QByteArray line = good.mid(good.indexOf('\n') + 1);
    const QByteArray damaged[] = {
        "",
        line,                              // no first line
        "lexipet order checks 0\n" + line, // an older search order
        good.left(good.lastIndexOf(" ")),  // cut short, a field lost
        good + QByteArray(70 * 1024, 'x'), // far too long to be ours
        QByteArray("\0\0\0\0", 4) + good,  // not text
    };
    for (const QByteArray& bytes : damaged) {
        writeBytes(marks, bytes);
        EXPECT_FALSE(lexi::hasOrderCheckMark(marks, mark)) << bytes.left(40).toStdString();
        ASSERT_TRUE(lexi::addOrderCheckMark(marks, mark, 100 * kSecond));
        EXPECT_EQ(readBytes(marks), good);
    }
}

TEST_F(OrderCheckMarks, TheOldestMarksMakeRoomForNewOnes) {
    for (int k = 0; k < 70; ++k) {
        lexi::OrderCheckMark m = sampleMark();
        m.words.inode = 1000 + k;
        ASSERT_TRUE(lexi::addOrderCheckMark(marks, m, 100 * kSecond));
    }
    lexi::OrderCheckMark first = sampleMark(), kept = sampleMark(), last = sampleMark();
    first.words.inode = 1000;
    kept.words.inode = 1006; // the 64 newest are 1006..1069
    last.words.inode = 1069;
    EXPECT_FALSE(lexi::hasOrderCheckMark(marks, first));
    EXPECT_TRUE(lexi::hasOrderCheckMark(marks, kept));
    EXPECT_TRUE(lexi::hasOrderCheckMark(marks, last));
}

TEST_F(OrderCheckMarks, WithoutACacheFolderNothingIsRemembered) {
    const QByteArray home = qgetenv("HOME");
    struct Case {
        const char* cache;
        const char* home;
        QString expected;
    };
    const Case cases[] = {
        {"/c", "/h", "/c/lexipet/order-checks"},
        {"relative", "/h", "/h/.cache/lexipet/order-checks"},
        {"", "/h", "/h/.cache/lexipet/order-checks"},
        {"relative", "also-relative", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        qputenv("XDG_CACHE_HOME", c.cache);
        qputenv("HOME", c.home);
        EXPECT_EQ(lexi::orderCheckMarksPath(), c.expected) << c.cache << " / " << c.home;
    }
    qputenv("HOME", home);
    EXPECT_FALSE(lexi::addOrderCheckMark(QString(), sampleMark(), 100 * kSecond));
    EXPECT_FALSE(lexi::hasOrderCheckMark(QString(), sampleMark()));
}

// The searches: a passed check is remembered for the pair; a remembered pair is not checked
// again; and any change to either file ends what was remembered.
const char* const kHeadwords[] = {"able", "bed", "about", "cab", "abroad", "zoo", "ab"};

QString writeWords(const QString& dir) {
    const QString path = dir + "/wordEnglish.zorq";
    std::vector<cWordEnglish> words(1);
    for (const char* t : kHeadwords)
        words.push_back({int32_t(words.size()), t, ""});
    writeBytes(path, englishFile(words));
    return path;
}

QStringList startingWithAb(const QString& path) {
    cDBEnglish english;
    english.setEnglishDBFile(path);
    QStringList found;
    for (const cWordEnglish& w : english.FindEnglishWordInMemoryByStr("ab", lexi::StartsWith))
        found << w.sEnglish;
    return found;
}

lexi::OrderCheckMark markFor(const QString& path, int64_t entries) {
    return {"english", entries, identityAt(path), identityAt(lexi::wordOrderPath(path))};
}

TEST_F(OrderCheckMarks, APassedCheckIsRememberedForThatPair) {
    const QString path = writeWords(dir.path());
    const QStringList expected{"able", "about", "abroad", "ab"}; // in record order
    EXPECT_EQ(startingWithAb(path), expected);                   // builds and writes the order file
    EXPECT_FALSE(QFile::exists(marks)) << "an order built here needs no check";
    EXPECT_EQ(startingWithAb(path), expected); // reads the order file: checked
    EXPECT_TRUE(lexi::hasOrderCheckMark(marks, markFor(path, 9)));
    lexi::OrderCheckMark asChinese = markFor(path, 9);
    asChinese.kind = "chinese";
    EXPECT_FALSE(lexi::hasOrderCheckMark(marks, asChinese));
}

// An order file whose entries are in record order with a right checksum: they do not sort
// the texts, so only a check finds it wrong. Records 0..8: the empty record 0, the seven
// words, one past the end (empty).
QByteArray writeUnsortedOrder(const QString& path) {
    QByteArray order(32 + 4 * 9, '\0');
    std::memcpy(order.data(), "LXORDER1", 8);
    qToLittleEndian<qint64>(QFile(path).size(), order.data() + 8);
    lexi::writeI32(order.data(), 24, 9);
    uint32_t sum = 2166136261u;
    for (int k = 0; k < 9; ++k) {
        lexi::writeI32(order.data(), 32 + 4 * k, k);
        sum = (sum ^ uint32_t(k)) * 16777619u;
    }
    qToLittleEndian<uint32_t>(sum, order.data() + 28);
    writeBytes(lexi::wordOrderPath(path), order);
    return order;
}

TEST_F(OrderCheckMarks, ARememberedPairIsNotCheckedAgainUntilEitherFileChanges) {
    const QString path = writeWords(dir.path());
    const QByteArray order = writeUnsortedOrder(path);
    const QString orderPath = lexi::wordOrderPath(path);
    // A mark for this very pair, as if an earlier process had checked it.
    ASSERT_TRUE(
        lexi::addOrderCheckMark(marks, markFor(path, 9), identityAt(orderPath).ctimeNs + 1));

    // Taken as it stands: a binary search of unsorted entries misses words.
    EXPECT_NE(startingWithAb(path).size(), 4);
    EXPECT_EQ(readBytes(orderPath), order) << "not checked, so not rebuilt";

    // The word file's time set again (what a copy over it does): checked, refused and rebuilt.
    struct timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_NOW}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    EXPECT_EQ(startingWithAb(path), (QStringList{"able", "about", "abroad", "ab"}));
    EXPECT_NE(readBytes(orderPath), order);
}

TEST_F(OrderCheckMarks, AnOrderFileChangedUnderARememberedOrderIsNotUsed) {
    // Twenty thousand words: the order file spans several of the blocks it is read in.
    std::vector<cWordLessonMap> map{{}};
    const DenseLibrary lib = writeDenseLibrary(dir.path(), 20000, map);
    ASSERT_TRUE(lexi::writeWordOrderFiles(lib.english(), lib.chinese()));
    const QString orderPath = lexi::wordOrderPath(lib.english());
    const int64_t settled = identityAt(orderPath).ctimeNs + 1;
    ASSERT_TRUE(lexi::addOrderCheckMark(marks, markFor(lib.english(), 20001 + 1), settled));

    cDBEnglish english;
    english.setEnglishDBFile(lib.english());
    ASSERT_EQ(english.FindEnglishWordInMemoryByStr("word1999", lexi::ExactMatch).size(), 1u);
    QFile order(orderPath);
    ASSERT_TRUE(order.resize(0)); // emptied in place, as ": > file" does
    const auto found = english.FindEnglishWordInMemoryByStr("word7", lexi::StartsWith);
    ASSERT_EQ(found.size(), 1111u); // word7, word70..79, word700..799, word7000..7999
    EXPECT_EQ(found.front().sEnglish, "word7");
    EXPECT_EQ(found.back().sEnglish, "word7999");
}

} // namespace

namespace {

// What a mark can never make wrong: where the kernel does not keep change times (a stick's
// exFAT or FAT, FUSE, network folders) a file written in place with its time put back keeps
// its stamps, so there marks are neither believed nor made.
TEST_F(OrderCheckMarks, AMarkIsBelievedOnlyWhereTheKernelKeepsChangeTimes) {
    struct Case {
        const char* name;
        int64_t type;
        bool believed;
    };
    const Case cases[] = {
        {"ext4", 0xEF53, true},         {"XFS", 0x58465342, true},  {"tmpfs", 0x01021994, true},
        {"exFAT", 0x2011BAB0, false},   {"FAT", 0x4d44, false},     {"FUSE", 0x65735546, false},
        {"NFS", 0x6969, false},         {"SMB", 0xFE534D42, false}, {"NTFS", 0x7366746e, false},
        {"unknown", 0x12345678, false}, {"no answer", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir words;
        const QString path = writeWords(words.path());
        const QByteArray order = writeUnsortedOrder(path);
        const QString orderPath = lexi::wordOrderPath(path);
        QFile::remove(marks);
        ASSERT_TRUE(
            lexi::addOrderCheckMark(marks, markFor(path, 9), identityAt(orderPath).ctimeNs + 1));
        const QByteArray marksBefore = readBytes(marks);
        lexi::setFileSystemTypeProbe([&](int) { return c.type; });
        const QStringList found = startingWithAb(path);
        if (c.believed) {
            EXPECT_NE(found.size(), 4) << "taken on its mark, as the mark says";
            EXPECT_EQ(readBytes(orderPath), order);
        } else {
            EXPECT_EQ(found, (QStringList{"able", "about", "abroad", "ab"}));
            EXPECT_NE(readBytes(orderPath), order) << "checked, refused and rebuilt";
            // A check passed there is not remembered either.
            EXPECT_EQ(startingWithAb(path), (QStringList{"able", "about", "abroad", "ab"}));
            EXPECT_EQ(readBytes(marks), marksBefore);
        }
        lexi::setFileSystemTypeProbe({});
    }
}

// A mark line in a file someone else can write could name any pair: only the user's own
// marks file, written by no one else, is believed.
TEST_F(OrderCheckMarks, OnlyTheUsersOwnMarksFileNobodyElseCanWriteIsBelieved) {
    struct Case {
        const char* name;
        mode_t mode;
        bool otherOwner;
        bool believed;
    };
    const Case cases[] = {
        {"owner-only", 0600, false, true},
        {"readable by all", 0644, false, true},
        {"writable by the group", 0660, false, false},
        {"writable by all", 0666, false, false},
        {"another user's", 0644, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.otherOwner && ::getuid() != 0) {
            std::printf("skipped \"%s\": needs root to give the file to another user\n", c.name);
            continue;
        }
        QTemporaryDir words;
        const QString path = writeWords(words.path());
        const QByteArray order = writeUnsortedOrder(path);
        QFile::remove(marks);
        ASSERT_TRUE(lexi::addOrderCheckMark(marks, markFor(path, 9),
                                            identityAt(lexi::wordOrderPath(path)).ctimeNs + 1));
        ASSERT_EQ(::chmod(QFile::encodeName(marks).constData(), c.mode), 0);
        if (c.otherOwner) {
            ASSERT_EQ(::chown(QFile::encodeName(marks).constData(), 65534, 65534), 0);
        }
        const QStringList found = startingWithAb(path);
        if (c.believed)
            EXPECT_NE(found.size(), 4);
        else
            EXPECT_EQ(found, (QStringList{"able", "about", "abroad", "ab"}));
    }
    // Marks are written owner-only, whatever file was there.
    QFile::remove(marks);
    writeBytes(marks, "lexipet order checks 1\n");
    ASSERT_EQ(::chmod(QFile::encodeName(marks).constData(), 0666), 0);
    ASSERT_TRUE(lexi::addOrderCheckMark(marks, sampleMark(), 100 * kSecond));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(marks).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(lexi::hasOrderCheckMark(marks, sampleMark()));
}

} // namespace
