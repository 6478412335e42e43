// Library files changed, truncated or replaced under a running search or lesson load: the
// program sees the old contents, the new ones or a damaged file, and never dies of it; and
// order files that do not really order their word file are not used.
#include "library/binary_fields.h"
#include "library/file_stamp.h"
#include "library/lesson_library.h"
#include "library/match_mode.h"
#include "library/word_files.h"
#include "library/word_order_file.h"
#include "library/word_search.h"
#include "tests/support/library_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace lexitest;

namespace {

// Large enough that every file of the search is well past a page.
constexpr int kWords = 20000;

DenseLibrary writeLibrary(const QString& dir) {
    std::vector<cWordLessonMap> map{{}};
    for (int k = 1; k <= kWords; ++k)
        map.push_back({k, 1 + k / 1000});
    return writeDenseLibrary(dir, kWords, map);
}

QStringList headwords(const cWordSearch::WordResult& found) {
    QStringList list;
    for (const cAWord& w : found.items())
        list << w.sEnglish;
    return list;
}

cWordSearch::WordResult searchEnglish(cWordSearch& s, const DenseLibrary& lib, const QString& t,
                                      int32_t mode = lexi::ExactMatch) {
    s.epEnum = mode;
    return s.FindWordByEnglish(t, QString(), lib.mainIndex(), lib.chineseIndex(),
                               lib.englishIndex(), lib.chinese(), lib.english());
}

bool truncateTo(const QString& path, off_t size) {
    return ::truncate(QFile::encodeName(path).constData(), size) == 0;
}

// Runs body in a child process; what the child ended with (exit code, or the signal).
std::string runChild(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0)
        _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status))
        return std::string("killed by signal ") + strsignal(WTERMSIG(status));
    return "exit " + std::to_string(WEXITSTATUS(status));
}

TEST(ChangedLibraryFiles, TruncatedUnderAHeldSearchDoNotEndTheProgram) {
    QTemporaryDir tmp;
    const DenseLibrary lib = writeLibrary(tmp.path());
    ASSERT_TRUE(lexi::writeWordOrderFiles(lib.english(), lib.chinese()));
    const std::string ended = runChild([&] {
        // The order file emptied (": > x.order") under a word file whose search holds it.
        cDBEnglish english;
        english.setEnglishDBFile(lib.english());
        const auto before = english.FindEnglishWordInMemoryByStr("word1999", lexi::ExactMatch);
        if (before.size() != 1 || !truncateTo(lexi::wordOrderPath(lib.english()), 0))
            return 10;
        if (english.FindEnglishWordInMemoryByStr("word1999", lexi::ExactMatch) != before)
            return 11;
        // The main index truncated under a search object that has read it.
        cWordSearch s;
        const QStringList first = headwords(searchEnglish(s, lib, "word1999"));
        if (first != QStringList{"word1999"} || !truncateTo(lib.mainIndex(), 0))
            return 12;
        searchEnglish(s, lib, "word1999");
        return 0;
    });
    EXPECT_EQ(ended, "exit 0");
}

TEST(ChangedLibraryFiles, CopiedOverItselfAndTruncatedDuringASearchLoop) {
    QTemporaryDir tmp;
    const DenseLibrary lib = writeLibrary(tmp.path());
    ASSERT_TRUE(lexi::writeWordOrderFiles(lib.english(), lib.chinese()));
    const QStringList files{lib.english(),      lib.chinese(),
                            lib.mainIndex(),    lib.englishIndex(),
                            lib.lessonMap(),    lexi::wordOrderPath(lib.english()),
                            lib.chineseIndex(), lexi::wordOrderPath(lib.chinese())};
    std::vector<QByteArray> contents;
    for (const QString& f : files)
        contents.push_back(readBytes(f));

    // The child searches until the parent closes stop, and says after each round that it has
    // finished one (a byte on rounds).
    int stop[2];
    int rounds[2];
    ASSERT_EQ(pipe(stop), 0);
    ASSERT_EQ(pipe(rounds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(stop[1]);
        close(rounds[0]);
        fcntl(stop[0], F_SETFL, O_NONBLOCK);
        cWordSearch warm;
        cDBEnglish english;
        english.setEnglishDBFile(lib.english());
        char c;
        while (read(stop[0], &c, 1) != 0) { // until the parent closes its end
            cWordSearch fresh;
            searchEnglish(fresh, lib, "word12", lexi::StartsWith);
            searchEnglish(warm, lib, "word3", lexi::StartsWith);
            english.FindEnglishWordInMemoryByStr("word7", lexi::StartsWith);
            cDBLesson().LoadLessonAllWord(lib.lessonMap(), lib.mainIndex(), lib.chinese(),
                                          lib.english(), 3);
            if (write(rounds[1], "r", 1) != 1)
                _exit(3);
        }
        _exit(0);
    }
    close(stop[0]);
    close(rounds[1]);
    fcntl(rounds[0], F_SETFL, O_NONBLOCK);
    // Each state a file is left in is searched whole at least once: the rounds finished so far
    // are passed over, then two more are waited for (the second began after the change).
    const auto searchedWhole = [&] {
        char buf[256];
        while (read(rounds[0], buf, sizeof buf) > 0) {
        }
        pollfd ready{rounds[0], POLLIN, 0};
        for (int seen = 0; seen < 2;) {
            if (poll(&ready, 1, -1) < 0)
                return false;
            const ssize_t n = read(rounds[0], buf, 2 - seen);
            if (n == 0)
                return false; // the child ended
            if (n > 0)
                seen += int(n);
        }
        return true;
    };
    // The rewrites, as cp does over the file itself: emptied, then written again in pieces.
    // What went wrong first, or nothing; the child is stopped either way.
    const auto rewrite = [&]() -> std::string {
        for (int round = 0; round < 3; ++round) {
            for (qsizetype k = 0; k < files.size(); ++k) {
                const QByteArray& bytes = contents[size_t(k)];
                const int fd = ::open(QFile::encodeName(files[k]).constData(), O_WRONLY | O_TRUNC);
                if (fd < 0)
                    return "cannot open " + files[k].toStdString();
                const qsizetype half = bytes.size() / 2;
                const bool written =
                    ::write(fd, bytes.constData(), half) == half && searchedWhole() &&
                    ::ftruncate(fd, half / 3) == 0 && searchedWhole() &&
                    ::pwrite(fd, bytes.constData(), bytes.size(), 0) == ssize_t(bytes.size());
                close(fd);
                if (!written || !searchedWhole())
                    return "rewriting " + files[k].toStdString() +
                           " failed, or the child stopped searching";
            }
        }
        return {};
    };
    EXPECT_EQ(rewrite(), "");
    close(stop[1]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << strsignal(WTERMSIG(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Every headword and meaning of the library written anew in place at the same size, its
// times put back: a program holding the old files then answers as a fresh one does, never
// partly from the old files and partly from the new.
TEST(ChangedLibraryFiles, FilesRewrittenInPlaceAreReadAgainWhole) {
    QTemporaryDir tmp;
    const DenseLibrary lib = writeLibrary(tmp.path());
    ASSERT_TRUE(lexi::writeWordOrderFiles(lib.english(), lib.chinese()));
    cDBEnglish english;
    english.setEnglishDBFile(lib.english());
    cWordSearch search;
    const cDBLesson lessons;
    ASSERT_EQ(english.FindEnglishWordInMemoryByStr("word1999", lexi::ExactMatch).size(), 1u);
    ASSERT_EQ(headwords(searchEnglish(search, lib, "word1999")), QStringList{"word1999"});
    const auto lessonBefore = lessons.LoadLessonAllWord(lib.lessonMap(), lib.mainIndex(),
                                                        lib.chinese(), lib.english(), 3);
    ASSERT_FALSE(lessonBefore.empty());

    // The same sizes, new texts: "word7" becomes "zoo7" and so on.
    std::vector<cWordEnglish> words(1);
    std::vector<cWordChinese> meanings(1);
    for (int k = 1; k <= kWords; ++k) {
        words.push_back({k, QStringLiteral("zoo%1").arg(k), QStringLiteral("abc%1").arg(k)});
        meanings.push_back({k, QStringLiteral("动物园%1").arg(k)});
    }
    for (const auto& [path, bytes] : {std::pair{lib.english(), englishFile(words)},
                                      std::pair{lib.chinese(), chineseFile(meanings)}}) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        ASSERT_EQ(bytes.size(), st.st_size);
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, bytes.constData(), bytes.size(), 0), ssize_t(bytes.size()));
        ::close(fd);
        const timespec back[2] = {st.st_atim, st.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), back, 0), 0);
    }

    cDBEnglish freshEnglish;
    freshEnglish.setEnglishDBFile(lib.english());
    for (const char* text : {"zoo7", "zoo12", "word1"}) {
        const auto held = english.FindEnglishWordInMemoryByStr(text, lexi::StartsWith);
        EXPECT_EQ(held, freshEnglish.FindEnglishWordInMemoryByStr(text, lexi::StartsWith)) << text;
    }
    EXPECT_EQ(english.FindEnglishWordInMemoryByStr("zoo7", lexi::StartsWith).size(), 1111u);
    EXPECT_TRUE(english.FindEnglishWordInMemoryByStr("word1", lexi::StartsWith).empty());
    EXPECT_EQ(english.FindEnglishWordInMemoryByIndex(1999).sEnglish, "zoo1999");

    cWordSearch fresh;
    EXPECT_EQ(headwords(searchEnglish(search, lib, "zoo12", lexi::StartsWith)),
              headwords(searchEnglish(fresh, lib, "zoo12", lexi::StartsWith)));
    EXPECT_TRUE(searchEnglish(search, lib, "word1999").empty());
    const auto found = searchEnglish(search, lib, "zoo1999");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.items().front().sChinese, "动物园1999");

    const auto lessonAfter = lessons.LoadLessonAllWord(lib.lessonMap(), lib.mainIndex(),
                                                       lib.chinese(), lib.english(), 3);
    ASSERT_EQ(lessonAfter.size(), lessonBefore.size());
    for (const cAWord& w : lessonAfter) {
        EXPECT_TRUE(w.sEnglish.startsWith("zoo")) << w.sEnglish.toStdString();
        EXPECT_TRUE(w.sChinese.startsWith("动物园")) << w.sChinese.toStdString();
    }
}

// The order file's checksum over its entries, as the format defines it: FNV-1a over the
// 32-bit little-endian entries.
uint32_t entriesChecksum(const QByteArray& order) {
    uint32_t h = 2166136261u;
    for (qsizetype at = 32; at + 4 <= order.size(); at += 4) {
        h ^= qFromLittleEndian<uint32_t>(order.constData() + at);
        h *= 16777619u;
    }
    return h;
}

QByteArray withEntries(QByteArray order, const std::vector<std::pair<int, int32_t>>& set) {
    for (const auto& [k, record] : set)
        lexi::writeI32(order.data(), 32 + 4 * k, record);
    qToLittleEndian<uint32_t>(entriesChecksum(order), order.data() + 28);
    return order;
}

int32_t entry(const QByteArray& order, int k) {
    return lexi::readI32(order.constData(), 32 + 4 * k);
}

TEST(CraftedOrderFiles, OrderFilesThatDoNotOrderTheirWordFileAreRebuilt) {
    QTemporaryDir tmp;
    const QString path = tmp.path() + "/wordEnglish.zorq";
    std::vector<cWordEnglish> words(1);
    const char* const texts[] = {"able", "about", "Above", "abroad", "absent", "bed",
                                 "bee",  "about", "cab",   "a",      "zoo",    "ab"};
    for (const char* t : texts)
        words.push_back({int32_t(words.size()), t, ""});
    writeBytes(path, englishFile(words));
    struct Query {
        QString text;
        int32_t mode;
    };
    const Query queries[] = {{"a", lexi::StartsWith},     {"ab", lexi::StartsWith},
                             {"about", lexi::ExactMatch}, {"b", lexi::StartsWith},
                             {"abs", lexi::StartsWith},   {"zoo", lexi::ExactMatch}};
    // The answers with no order file at all (the searches then build the order themselves).
    std::vector<std::vector<cWordEnglish>> expected;
    for (const Query& q : queries) {
        cDBEnglish fresh;
        fresh.setEnglishDBFile(path);
        QFile::remove(lexi::wordOrderPath(path));
        expected.push_back(fresh.FindEnglishWordInMemoryByStr(q.text, q.mode));
    }
    const QString orderPath = lexi::wordOrderPath(path);
    const QByteArray good = readBytes(orderPath);
    // Records 0..13, the last past the end of the file (empty). Entries k: "" (record 0),
    // "" (13), "a" (10), "ab" (12), "able" (1), "about" (2), "about" (8), "above" (3), ...
    ASSERT_EQ(good.size(), 32 + 4 * 14);
    ASSERT_EQ(entry(good, 1), 13);
    ASSERT_EQ(entry(good, 2), 10);
    ASSERT_EQ(entry(good, 5), 2);
    ASSERT_EQ(entry(good, 6), 8);

    std::vector<std::pair<int, int32_t>> recordOrder;
    for (int k = 0; k < 14; ++k)
        recordOrder.push_back({k, k});
    struct Shape {
        const char* what;
        QByteArray bytes;
    };
    const Shape shapes[] = {
        {"two neighbours swapped", withEntries(good, {{4, entry(good, 5)}, {5, entry(good, 4)}})},
        {"first and last swapped", withEntries(good, {{0, entry(good, 13)}, {13, entry(good, 0)}})},
        {"equal texts out of record order",
         withEntries(good, {{5, entry(good, 6)}, {6, entry(good, 5)}})},
        {"one record twice, another missing", withEntries(good, {{6, entry(good, 5)}})},
        {"entries in record order", withEntries(good, recordOrder)},
    };
    for (const Shape& s : shapes) {
        ASSERT_NE(s.bytes, good) << s.what;
        for (size_t q = 0; q < std::size(queries); ++q) {
            writeBytes(orderPath, s.bytes);
            cDBEnglish english;
            english.setEnglishDBFile(path);
            EXPECT_EQ(english.FindEnglishWordInMemoryByStr(queries[q].text, queries[q].mode),
                      expected[q])
                << s.what << ": '" << queries[q].text.toStdString() << "'";
            EXPECT_EQ(readBytes(orderPath), good) << s.what << ": rebuilt and written back";
        }
    }
}

TEST(CraftedOrderFiles, AValidOrderSurvivesANewFileTimeAndIsNotWrittenAgain) {
    // What an install or a copy does: same contents, another time and inode.
    QTemporaryDir tmp;
    const QString path = tmp.path() + "/wordChinese.zorq";
    writeBytes(path, chineseFile({{}, {1, "苹果"}, {2, "关于"}, {3, "苹果树"}, {4, "a"}}));
    cDBChinese first;
    first.setChineseDBFile(path);
    ASSERT_EQ(first.FindChineseWordByStr("苹果", lexi::StartsWith).size(), 2u);
    const QString orderPath = lexi::wordOrderPath(path);
    const QByteArray order = readBytes(orderPath);
    ASSERT_FALSE(order.isEmpty());

    const QString copy = tmp.path() + "/copy";
    ASSERT_TRUE(QFile::copy(path, copy));
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(copy, path));
    struct timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}}; // whole seconds, as installed
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    const lexi::FileStamp orderBefore = lexi::stampOf(orderPath);

    cDBChinese second;
    second.setChineseDBFile(path);
    EXPECT_EQ(second.FindChineseWordByStr("苹果", lexi::StartsWith).size(), 2u);
    EXPECT_EQ(lexi::stampOf(orderPath), orderBefore) << "the order file was written again";
}

} // namespace

// Texts alike in their first characters, Chinese and plain ASCII mixed: every order file with
// two neighbouring entries swapped is refused and rebuilt, and the good one is kept.
TEST(CraftedOrderFiles, NeighboursAlikeInTheirFirstCharactersAreComparedInFull) {
    QTemporaryDir tmp;
    const QString path = tmp.path() + "/wordChinese.zorq";
    std::vector<cWordChinese> words(1);
    const char* const texts[] = {"关于某事物", "关于某事", "关于",  "abcd", "abcde",
                                 "关于某事物", "阿",       "abcdf", "abc",  "关于某事甲"};
    for (const char* t : texts)
        words.push_back({int32_t(words.size()), QString::fromUtf8(t)});
    writeBytes(path, chineseFile(words));
    struct Query {
        const char* text;
        int32_t mode;
    };
    const Query queries[] = {{"关于", lexi::StartsWith},
                             {"关于某事", lexi::ExactMatch},
                             {"关于某事物", lexi::StartsWith},
                             {"abcd", lexi::StartsWith},
                             {"阿", lexi::ExactMatch}};
    auto search = [&] {
        QStringList found;
        for (const Query& q : queries) {
            cDBChinese chinese;
            chinese.setChineseDBFile(path);
            for (const cWordChinese& c :
                 chinese.FindChineseWordByStr(QString::fromUtf8(q.text), q.mode))
                found << QString::number(c.lIndex) + ":" + c.sChinese;
            found << "|";
        }
        return found;
    };
    const QString orderPath = lexi::wordOrderPath(path);
    QFile::remove(orderPath);
    const QStringList expected = search();
    // By hand, in record order: the searches list what they find by record.
    EXPECT_EQ(expected.join(' '),
              "1:关于某事物 2:关于某事 3:关于 6:关于某事物 10:关于某事甲 | "
              "2:关于某事 | 1:关于某事物 6:关于某事物 | 4:abcd 5:abcde 8:abcdf | "
              "7:阿 |");
    const QByteArray good = readBytes(orderPath);
    ASSERT_EQ(good.size(), 32 + 4 * 12);
    for (int k = 0; k + 1 < 12; ++k) {
        writeBytes(orderPath,
                   withEntries(good, {{k, entry(good, k + 1)}, {k + 1, entry(good, k)}}));
        EXPECT_EQ(search(), expected) << "entries " << k << " and " << k + 1 << " swapped";
        EXPECT_EQ(readBytes(orderPath), good) << "entries " << k << ": rebuilt and written back";
    }
    const lexi::FileStamp kept = lexi::stampOf(orderPath);
    EXPECT_EQ(search(), expected);
    EXPECT_EQ(lexi::stampOf(orderPath), kept) << "a good order file was written again";
}
