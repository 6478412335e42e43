/*
 * Tests cDBEnglish and cDBChinese on word files written by the fixture helpers, checking lookups
 * by number and text searches whose mode argument the cases pin down. The last test writes raw
 * 62-byte records itself and runs each search twice: the first round builds the sorted order file
 * beside the word file, and the second reads it.
 */
#include "library/binary_fields.h"
#include "library/match_mode.h"
#include "library/word_files.h"
#include "library/word_order_file.h"
#include "tests/support/library_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lexitest;

namespace {

// Collects the English words in result order, so whole search results can be compared at once.
QStringList headwords(const std::vector<cWordEnglish>& words) {
    QStringList list;
    for (const auto& w : words)
        list << w.sEnglish;
    return list;
}

class WordFiles : public ::testing::Test {
protected:
    void SetUp() override {
        path = tmp.path() + "/wordEnglish.zorq";
        // Six records: record 0 is empty, record 4 holds no text, and the numbers match the
        // positions; the mixed capitals test how the modes lower the stored word.
        writeBytes(path, englishFile({{},
                                      {1, "able", "'eibl"},
                                      {2, "About", "3'baut"},
                                      {3, "cab", "k5b"},
                                      {4, "", ""},
                                      {5, "abAB", "x"}}));
        english.setEnglishDBFile(path);
    }
    QTemporaryDir tmp;
    QString path;
    cDBEnglish english;
};

TEST_F(WordFiles, NumbersFoundAreOneBelowTheRoundedCount) {
    std::vector<cWordEnglish> records(1001);
    // 1001 records, each numbered by its position, so numbers 1 to 1000 are found, while 0, 1001
    // and -3 return an empty word.
    for (int k = 1; k < 1001; ++k)
        records[k] = {k, QStringLiteral("w%1").arg(k), ""};
    writeBytes(path, englishFile(records));
    cDBEnglish file;
    file.setEnglishDBFile(path);
    EXPECT_EQ(file.FindEnglishWordInMemoryByIndex(1000).sEnglish, "w1000");
    EXPECT_EQ(file.Count(), 1001);
    EXPECT_EQ(file.FindEnglishWordInMemoryByIndex(1).lEindex, 1);
    EXPECT_EQ(file.FindEnglishWordInMemoryByIndex(0), cWordEnglish{});
    EXPECT_EQ(file.FindEnglishWordInMemoryByIndex(1001), cWordEnglish{});
    EXPECT_EQ(file.FindEnglishWordInMemoryByIndex(-3), cWordEnglish{});
}

TEST_F(WordFiles, EnglishModesLowerTheStoredWordOnly) {
    struct Case {
        QString s;
        int mode;
        QStringList found;
    } cases[] = {
        {"ab", 1, {"able", "About", "abAB"}},
        {"Ab", 1, {}},
        {"ab", 0, {}},
        {"able", 0, {"able"}},
        {"ab", 2, {"able", "About", "cab", "abAB"}},
        {"ab", 3, {"cab", "abAB"}},
        {"ab", 4, {}},
        {"", 0, {"", "", ""}}, // records 0, 4 and the zero record past the end
        {"", 1, {"", "able", "About", "cab", "", "abAB", ""}},
        {"", 2, {"able", "About", "cab", "abAB"}},
        {"", 3, {"", "able", "About", "cab", "", "abAB", ""}},
    };
    // By these cases, mode 0 compares whole words, 1 matches a start, 2 any part, 3 an end, and 4
    // finds nothing here; the stored word is lowered but the search is not, so 'Ab' finds nothing.
    // Mode 2 returns no empty word.
    for (const Case& c : cases)
        EXPECT_EQ(headwords(english.FindEnglishWordInMemoryByStr(c.s, c.mode)), c.found)
            << "'" << c.s.toStdString() << "' mode " << c.mode;
    const auto about = english.FindEnglishWordInMemoryByStr("abo", 1);
    ASSERT_EQ(about.size(), 1u);
    EXPECT_EQ(about[0], (cWordEnglish{2, "About", "3'baut"}));
}

TEST_F(WordFiles, PathThatDoesNotExistKeepsThePreviousOne) {
    // A missing path is ignored and the loaded words stay; an object never given a file returns
    // nothing.
    english.setEnglishDBFile(tmp.path() + "/missing.zorq");
    EXPECT_EQ(english.EnglishDBFile(), path);
    EXPECT_EQ(english.FindEnglishWordInMemoryByIndex(3).sEnglish, "cab");
    cDBEnglish none;
    EXPECT_TRUE(none.FindEnglishWordInMemoryByStr("", 1).empty());
    EXPECT_EQ(none.FindEnglishWordInMemoryByIndex(1), cWordEnglish{});
}

TEST_F(WordFiles, ReloadsOnlyWhenTheRecordCountChanges) {
    EXPECT_EQ(english.FindEnglishWordInMemoryByIndex(3).sEnglish, "cab");
    // The rewrite goes from six records to seven, so the next lookup reloads and sees the new text
    // at number 3.
    writeBytes(path, englishFile({{},
                                  {1, "x", ""},
                                  {2, "y", ""},
                                  {3, "zed", ""},
                                  {4, "", ""},
                                  {5, "", ""},
                                  {6, "new", ""}}));
    EXPECT_EQ(english.FindEnglishWordInMemoryByIndex(3).sEnglish, "zed");
    EXPECT_EQ(english.Count(), 7);
}

TEST_F(WordFiles, NonDenseFileIsSearchedWithTheNotFoundRules) {
    // The numbers now skip values, so number 5 sits at position 2; a lookup for a number between
    // two held ones returns an empty word.
    writeBytes(path, englishFile({{},
                                  {2, "two", ""},
                                  {5, "five", ""},
                                  {9, "nine", ""},
                                  {12, "twelve", ""},
                                  {20, "last", ""}}));
    cDBEnglish file;
    file.setEnglishDBFile(path);
    EXPECT_EQ(file.FindEnglishWordInMemoryByIndex(5).sEnglish, "five");
    EXPECT_EQ(file.FindEnglishWordInMemoryByIndex(2).sEnglish, "two");
    EXPECT_EQ(file.FindEnglishWordInMemoryByIndex(3), cWordEnglish{}) << "between 2 and 5";
    EXPECT_EQ(file.FindEnglishWordInMemoryByIndex(1), cWordEnglish{}) << "between 0 and 2";
    EXPECT_EQ(file.FindEnglishWordInMemoryByIndex(12), cWordEnglish{})
        << "only 1..count-1 are asked";
}

TEST_F(WordFiles, ChineseExactSearchGivesEachNumberOnce) {
    const QString cpath = tmp.path() + "/wordChinese.zorq";
    // Two positions carry number 2, one of them padded; the exact search trims it and reports
    // number 2 once.
    writeBytes(cpath, chineseFile({{}, {1, "苹果"}, {2, " 苹果 "}, {2, "苹果"}, {3, "苹果树"}}));
    cDBChinese chinese;
    chinese.setChineseDBFile(cpath);
    const auto found = chinese.FindChineseWordByStr("苹果", 0);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], (cWordChinese{1, "苹果"}));
    EXPECT_EQ(found[1], (cWordChinese{2, "苹果"}));
    // Mode 3 matches the end of the stored text.
    EXPECT_EQ(chinese.FindChineseWordByStr("果树", 3).size(), 1u);
    EXPECT_EQ(chinese.FindChineseWordByIndex(3).sChinese, "苹果树") << "position 3 carries 2";
}

// Stored words as raw fields: padding, NULs (which cleaning removes), capitals and GBK after
// the part a prefix search looks at. A prefix search gives what the cleaned, lowered text says.
TEST(StoredFields, StartsWithFollowsTheCleanedText) {
    QTemporaryDir tmp;
    const QString path = tmp.path() + "/wordEnglish.zorq";
    const QByteArray fields[] = {
        "  abc",                 // 1: leading padding
        QByteArray("a\0bc", 4),  // 2: "abc" once the NUL is removed
        QByteArray("\0ab", 3),   // 3: "ab"
        "ABx",                   // 4: "abx"
        "a bc",                  // 5
        "ab\xB0\xA1",            // 6: "ab啊"
        "a",                     // 7
        QByteArray(" \0 ab", 5), // 8: "ab"
        "b",                     // 9
        "ab c",                  // 10
    };
    // Record 0 is 62 zero bytes; each record after it is a 4-byte number followed by its text,
    // padded with spaces to 62 bytes.
    QByteArray file(62, '\0');
    for (int k = 1; k <= int(std::size(fields)); ++k) {
        QByteArray record(62, ' ');
        lexi::writeI32(record.data(), 0, k);
        record.replace(4, int(fields[k - 1].size()), fields[k - 1]);
        file += record;
    }
    writeBytes(path, file);
    struct Case {
        QString search;
        std::vector<int32_t> numbers;
    };
    // 'ab' misses 5, 7 and 9, whose cleaned text does not start with it; a trailing space in the
    // search is kept, so 'ab ' finds only 10.
    const Case cases[] = {
        {"ab", {1, 2, 3, 4, 6, 8, 10}}, {"a b", {5}}, {"ab ", {10}}, {"abc", {1, 2}}, {"b", {9}},
    };
    // The first round builds the sorted order (and writes it beside); the second reads it.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(QFile::exists(lexi::wordOrderPath(path)), round == 1);
        for (const Case& c : cases) {
            // A new object for each case, so in the second round the order can only come from the
            // file written in the first.
            cDBEnglish english;
            english.setEnglishDBFile(path);
            std::vector<int32_t> found;
            for (const cWordEnglish& w :
                 english.FindEnglishWordInMemoryByStr(c.search, lexi::StartsWith))
                found.push_back(w.lEindex);
            EXPECT_EQ(found, c.numbers) << "'" << c.search.toStdString() << "' round " << round;
        }
    }
}

} // namespace
