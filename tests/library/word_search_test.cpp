#include "library/word_search.h"
#include "tests/support/library_fixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lexitest;

namespace {

std::vector<int32_t> mainNumbers(const cWordSearch::IndexResult& r) {
    std::vector<int32_t> n;
    for (const auto& i : r)
        n.push_back(i.lIndex);
    return n;
}

class WordSearch : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString file(const char* name) const { return tmp.path() + "/" + name; }
    cWordSearch openEnglishIndex(const std::vector<cWordIndex>& records) {
        writeBytes(file("m"), indexFile({{}, {1, 1, 1}, {2, 2, 2}}));
        writeBytes(file("e"), indexFile(records));
        writeBytes(file("c"), indexFile({{}}));
        cWordSearch s;
        EXPECT_TRUE(s.OpenIndexFile(file("m"), file("e"), file("c")));
        return s;
    }
};

TEST_F(WordSearch, RunsComeHitFirstThenAboveThenBelow) {
    // English numbers 3, 7, 7, 7, 9, 99 on records 1..6 with main numbers 10..15.
    cWordSearch s = openEnglishIndex(
        {{}, {10, 3, 0}, {11, 7, 0}, {12, 7, 0}, {13, 7, 0}, {14, 9, 0}, {15, 99, 0}});
    EXPECT_EQ(s.EWordIndexCount(), 6);
    // lo 0, hi 6: m 3 is a hit; then 4 above, then 2 below.
    EXPECT_EQ(mainNumbers(s.FindWordByEnglisIndex(7)), (std::vector<int32_t>{12, 13, 11}));
    for (int32_t absent : {8, 2, 100})
        EXPECT_TRUE(s.FindWordByEnglisIndex(absent).empty()) << absent;
    EXPECT_EQ(mainNumbers(s.FindWordByEnglisIndex(3)), (std::vector<int32_t>{10}));
}

TEST_F(WordSearch, RunsAtTheEndsAreReturnedWhole) {
    cWordSearch s =
        openEnglishIndex({{}, {1, 4, 0}, {2, 4, 0}, {3, 5, 0}, {4, 6, 0}, {5, 6, 0}, {6, 6, 0}});
    EXPECT_EQ(mainNumbers(s.FindWordByEnglisIndex(4)), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(mainNumbers(s.FindWordByEnglisIndex(6)), (std::vector<int32_t>{6, 5, 4}));
}

TEST_F(WordSearch, IndexesBeforeLoadingAndMissingFilesGiveNothing) {
    cWordSearch s;
    EXPECT_EQ(s.epEnum, 1);
    EXPECT_TRUE(s.FindWordByMainIndex(1).empty());
    EXPECT_FALSE(s.OpenIndexFile(file("m"), file("e"), file("c")));
    EXPECT_FALSE(s.ReadMainIndex());
}

class TextSearch : public WordSearch {
protected:
    void SetUp() override {
        // Main 1: able/能干的; main 2: about/关于; main 3: About (a second headword) shares
        // 关于; main 4: abbey/修道院; main 5 is the placeholder.
        writeBytes(file("wordEnglish.zorq"), englishFile({{},
                                                          {1, "able", "'eibl"},
                                                          {2, "about", "3'baut"},
                                                          {3, "About", "3'baut"},
                                                          {4, "abbey", "'5bi"}}));
        writeBytes(file("wordChinese.zorq"),
                   chineseFile({{}, {1, "能干的"}, {2, "关于"}, {3, "修道院"}}));
        const std::vector<cWordIndex> main{{},        {1, 1, 1}, {2, 2, 2},
                                           {3, 3, 2}, {4, 4, 3}, {5, 0, 0}};
        writeBytes(file("mIndex.zorq"), indexFile(main));
        writeBytes(file("eIndex.zorq"),
                   indexFile({{}, {1, 1, 1}, {2, 2, 2}, {3, 3, 2}, {4, 4, 3}}));
        writeBytes(file("cIndex.zorq"),
                   indexFile({{}, {1, 1, 1}, {2, 2, 2}, {3, 3, 2}, {4, 4, 3}}));
    }
    cWordSearch::WordResult english(cWordSearch& s, const QString& text) {
        return s.FindWordByEnglish(text, QString(), file("mIndex.zorq"), file("cIndex.zorq"),
                                   file("eIndex.zorq"), file("wordChinese.zorq"),
                                   file("wordEnglish.zorq"));
    }
    cWordSearch::WordResult chinese(cWordSearch& s, const QString& text) {
        return s.FindWordByChinese(text, QString(), file("mIndex.zorq"), file("cIndex.zorq"),
                                   file("eIndex.zorq"), file("wordChinese.zorq"),
                                   file("wordEnglish.zorq"));
    }
};

TEST_F(TextSearch, EnglishSearchFillsTheMeaningAndIgnoresCase) {
    cWordSearch s;
    const auto found = english(s, "ab");
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0], (cAWord{1, 1, 1, "able", "'eibl", "能干的"}));
    EXPECT_EQ(found[2], (cAWord{3, 3, 2, "About", "3'baut", "关于"}));
    cWordSearch t;
    EXPECT_EQ(english(t, "AB").items(), found.items());
    EXPECT_TRUE(s.ReadMainIndex() && s.ReadEnglishIndex() && s.ReadChineseIndex());
}

TEST_F(TextSearch, ChineseSearchKeysByMainNumber) {
    cWordSearch s;
    s.epEnum = 0;
    const auto found = chinese(s, "关于");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], (cAWord{2, 2, 2, "about", "3'baut", "关于"}));
    EXPECT_EQ(found[1], (cAWord{3, 3, 2, "About", "3'baut", "关于"}));
    s.epEnum = 2;
    EXPECT_EQ(chinese(s, "于").size(), 2u);
}

TEST_F(TextSearch, TwoMatchesOfOneMainEntryGiveOneWord) {
    // English records 2 and 3 both point at main entry 2.
    writeBytes(file("eIndex.zorq"), indexFile({{}, {1, 1, 1}, {2, 2, 2}, {2, 3, 2}, {4, 4, 3}}));
    cWordSearch s;
    s.epEnum = 0;
    const auto found = english(s, "about");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].lIndex, 2);
    EXPECT_EQ(found[0].sEnglish, "about");
}

// An index changed under a search object is read again whole: the object answers as a fresh
// one does, never from the old index beside a new word file.
TEST_F(TextSearch, AnIndexChangedUnderTheObjectIsReadAgain) {
    cWordSearch s;
    ASSERT_EQ(english(s, "able").size(), 1u);
    writeBytes(file("eIndex.zorq"), indexFile({{}}));
    EXPECT_TRUE(english(s, "able").empty()) << "the replaced index is seen";
    cWordSearch fresh;
    EXPECT_TRUE(english(fresh, "able").empty());
}

TEST_F(TextSearch, MainNumberLookupHoldsOnlyNumbersOfTheIndex) {
    cWordSearch s;
    ASSERT_TRUE(s.OpenIndexFile(file("mIndex.zorq"), file("eIndex.zorq"), file("cIndex.zorq")));
    EXPECT_EQ(mainNumbers(s.FindWordByMainIndex(3)), (std::vector<int32_t>{3}));
    EXPECT_TRUE(s.FindWordByMainIndex(42).empty());
    EXPECT_TRUE(s.FindWordByMainIndex(0).empty());
}

} // namespace

namespace {

TEST_F(TextSearch, TextSearchesFollowTheRunOrderOfTheIndexLookups) {
    // English record 2 has three main entries; the hit of the binary search (record 3) comes
    // first. Record 2 carrying number 2 must not cut the run short.
    writeBytes(
        file("mIndex.zorq"),
        indexFile(
            {{}, {1, 1, 1}, {2, 2, 2}, {3, 2, 3}, {4, 2, 1}, {5, 3, 2}, {6, 4, 3}, {7, 0, 0}}));
    writeBytes(file("eIndex.zorq"),
               indexFile({{}, {1, 1, 1}, {2, 2, 2}, {3, 2, 3}, {4, 2, 1}, {5, 3, 2}, {6, 4, 3}}));
    writeBytes(file("cIndex.zorq"),
               indexFile({{}, {1, 1, 1}, {4, 2, 1}, {2, 2, 2}, {5, 3, 2}, {3, 2, 3}, {6, 4, 3}}));
    cWordSearch s;
    ASSERT_TRUE(s.OpenIndexFile(file("mIndex.zorq"), file("eIndex.zorq"), file("cIndex.zorq")));
    std::vector<int32_t> expected;
    for (int32_t e : {1, 2, 3, 4})
        for (const auto& i : s.FindWordByEnglisIndex(e))
            expected.push_back(i.lIndex);
    std::vector<int32_t> got;
    for (const cAWord& w : english(s, "a"))
        got.push_back(w.lIndex);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(got, (std::vector<int32_t>{1, 3, 4, 2, 5, 6}));

    s.epEnum = 2;
    std::vector<int32_t> byMeaning;
    for (const cAWord& w : chinese(s, "于"))
        byMeaning.push_back(w.lIndex);
    std::vector<int32_t> run;
    for (const auto& i : s.FindWordByChineseIndex(2))
        run.push_back(i.lIndex);
    EXPECT_EQ(byMeaning, run);
    // Only Chinese record 2 holds 于. Chinese numbers by record: 1 1 2 2 3 3; the search's
    // first split (0, 6) looks at record 3: a hit (main 2); above it record 4 (main 5), below
    // it record 2 carries 1.
    EXPECT_EQ(byMeaning, (std::vector<int32_t>{2, 5}));

    // A run of three with the hit in its middle: Chinese numbers 1 2 2 2 3 3 on records 1..6
    // (mains 1, 4, 2, 5, 3, 6). Record 3 is hit (main 2), then record 4 above (main 5), then
    // record 2 below (main 4).
    writeBytes(
        file("mIndex.zorq"),
        indexFile(
            {{}, {1, 1, 1}, {2, 2, 2}, {3, 2, 3}, {4, 2, 2}, {5, 3, 2}, {6, 4, 3}, {7, 0, 0}}));
    writeBytes(file("cIndex.zorq"),
               indexFile({{}, {1, 1, 1}, {4, 2, 2}, {2, 2, 2}, {5, 3, 2}, {3, 2, 3}, {6, 4, 3}}));
    cWordSearch t;
    t.epEnum = 2;
    std::vector<int32_t> middle;
    std::vector<QString> headwords;
    for (const cAWord& w : chinese(t, "于")) {
        middle.push_back(w.lIndex);
        headwords.push_back(w.sEnglish);
    }
    EXPECT_EQ(middle, (std::vector<int32_t>{2, 5, 4}));
    // English records by the index entries: 2 (about), 3 (About), 2 (about).
    EXPECT_EQ(headwords, (std::vector<QString>{"about", "About", "about"}));
}

} // namespace
