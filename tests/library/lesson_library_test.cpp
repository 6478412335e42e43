/*
 * Tests cDBLesson's three loaders against files the fixture writes: the lesson catalogue, the map
 * from words to lessons, and the join of that map with the main index and the two word files.
 * Fixed cases pin exact results, including skipped numbers and early ends. Randomised trials on
 * cut-short files compare each load with the reference loaders from the support header. The maps
 * are built as runs of consecutive word numbers, and each test writes into its own temporary
 * folder.
 */
#include "library/lesson_library.h"
#include "library/text_codec.h"
#include "tests/support/library_fixture.h"
#include "tests/support/reference_lesson_load.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

using namespace lexitest;

namespace {

// Builds count entries with consecutive word numbers in one lesson: run(7, 1, 3) gives words 1, 2,
// 3 in lesson 7. A count of zero or less gives none.
std::vector<cWordLessonMap> run(int32_t lesson, int32_t firstWord, int count) {
    std::vector<cWordLessonMap> r;
    for (int i = 0; i < count; ++i)
        r.push_back({firstWord + i, lesson});
    return r;
}

// Keeps the order of both vectors, so runs appended one after another stay contiguous in the
// written map.
template <typename T> void append(std::vector<T>& to, const std::vector<T>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// Keeps only the word numbers, so a load can be compared with a plain list.
std::vector<int32_t> wordsOf(const std::vector<cWordLessonMap>& entries) {
    std::vector<int32_t> w;
    for (const auto& e : entries)
        w.push_back(e.lIndex);
    return w;
}

// Each test gets a fresh temporary folder that goes away with the fixture. file() joins a name
// onto that folder.
class Lessons : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString file(const char* name) const { return tmp.path() + "/" + name; }
};

TEST_F(Lessons, CatalogueOfFourRecordsGivesThreeLessonsAndAnEmptyEntry) {
    writeBytes(file("Lesson.zorq"), lessonFile({{99, "placeholder", "x", 0, 0},
                                                {1, "第一课", "高考", 3, 4},
                                                {2, "Lesson two", "GRE", 0, 0},
                                                {3, "three", "GRE", 0, 0}}));
    // The first record, 99, is not among the results, yet four entries come back: the three
    // lessons in file order, then one zeroed entry. A missing file gives none.
    const auto lessons = cDBLesson().LoadWordLesson(file("Lesson.zorq"));
    ASSERT_EQ(lessons.size(), 4u);
    EXPECT_EQ(lessons[0].lIndex, 1);
    EXPECT_EQ(lexi::cleanText(lessons[0].sLessonName), "第一课");
    EXPECT_EQ(lessons[0].sDescTxt.size(), 14) << "texts come as read, padding included";
    EXPECT_EQ(lessons[0].lSortLev, 3);
    EXPECT_EQ(lessons[0].lSortLesson, 4);
    EXPECT_EQ(lessons[2].lIndex, 3);
    EXPECT_EQ(lessons[3].lIndex, 0);
    EXPECT_TRUE(lexi::cleanText(lessons[3].sDescTxt).isEmpty());
    EXPECT_TRUE(cDBLesson().LoadWordLesson(file("none")).empty());
}

TEST_F(Lessons, MapReturnsOnlyTheFirstRunOfALesson) {
    std::vector<cWordLessonMap> map{{0, 0}};
    append(map, run(7, 1, 3));
    append(map, run(8, 4, 1));
    append(map, run(7, 5, 2)); // after the split: lost
    writeBytes(file("map"), lessonMapFile(map));
    // Lesson 7's later run, words 5 and 6, follows lesson 8's entry, so only words 1 to 3 come
    // back. A lesson with no entries, or a missing file, gives an empty result.
    EXPECT_EQ(wordsOf(cDBLesson().LoadLessonMap(file("map"), 7)), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(wordsOf(cDBLesson().LoadLessonMap(file("map"), 8)), (std::vector<int32_t>{4}));
    EXPECT_TRUE(cDBLesson().LoadLessonMap(file("map"), 9).empty());
    EXPECT_TRUE(cDBLesson().LoadLessonMap(file("none"), 7).empty());
}

TEST_F(Lessons, RunCrossingBlockBoundariesIsReturnedWhole) {
    std::vector<cWordLessonMap> map = run(1, 1, 1000); // records 0..999
    append(map, run(2, 2000, 1500));                   // records 1000..2499
    append(map, run(3, 5000, 10));
    writeBytes(file("map"), lessonMapFile(map));
    // Lesson 2 fills records 1000 to 2499, whatever blocks the loader reads in. All 1500 come
    // back, from word 2000 to word 3499.
    const auto lesson = cDBLesson().LoadLessonMap(file("map"), 2);
    ASSERT_EQ(lesson.size(), 1500u);
    EXPECT_EQ(lesson.front().lIndex, 2000);
    EXPECT_EQ(lesson.back().lIndex, 3499);
    EXPECT_EQ(cDBLesson().LoadLessonMap(file("map"), 3).size(), 10u);
}

TEST_F(Lessons, MapAgreesWithTheBlockScanOnOddFiles) {
    // Lesson 0 also matches the zero records that fill the scan's last block; a partial last
    // record reads as zeros; negative and huge lesson numbers are plain keys.
    std::mt19937 rng(7);
    for (int trial = 0; trial < 40; ++trial) {
        std::vector<cWordLessonMap> map;
        // Each trial has 1 to 40 runs, with lessons -1 to 4, first words 0 to 99 and lengths 1 to
        // 700.
        const int runs = 1 + int(rng() % 40);
        for (int r = 0; r < runs; ++r)
            append(map, run(int32_t(rng() % 6) - 1, int32_t(rng() % 100), 1 + int(rng() % 700)));
        QByteArray bytes = lessonMapFile(map);
        // Cutting 0 to 7 bytes can leave a partial last record, which both loaders must read as
        // zeros.
        bytes.chop(int(rng() % 8));
        writeBytes(file("map"), bytes);
        for (int32_t lesson = -1; lesson <= 5; ++lesson)
            ASSERT_EQ(cDBLesson().LoadLessonMap(file("map"), lesson),
                      referenceLessonMap(file("map"), lesson))
                << "trial " << trial << " lesson " << lesson;
    }
    writeBytes(file("map"), QByteArray());
    // With no bytes on disk, every one of the 1001 matches comes from the zero padding, since each
    // zero record matches lesson 0.
    EXPECT_EQ(cDBLesson().LoadLessonMap(file("map"), 0).size(), 1001u) << "one block of zeros";
}

TEST_F(Lessons, ChangedMapIsSeenByTheNextLoad) {
    writeBytes(file("map"), lessonMapFile(run(1, 1, 5)));
    EXPECT_EQ(cDBLesson().LoadLessonMap(file("map"), 1).size(), 5u);
    std::vector<cWordLessonMap> map = run(2, 1, 3);
    append(map, run(1, 10, 2));
    writeBytes(file("map"), lessonMapFile(map));
    // The second load reads the rewritten file, so lesson 1 is now words 10 and 11, not the first
    // load's five.
    EXPECT_EQ(wordsOf(cDBLesson().LoadLessonMap(file("map"), 1)), (std::vector<int32_t>{10, 11}));
}

TEST_F(Lessons, WordsOfALessonJoinTheThreeFiles) {
    std::vector<cWordLessonMap> map{{0, 0}};
    append(map, run(1, 3, 4));
    // Lesson 2 holds numbers the loader must skip: zero, negative, the index's last record.
    append(map, {{0, 2}, {-4, 2}, {11, 2}, {2, 2}, {12, 2}});
    // Lesson 1 is words 3 to 6. In lesson 2, word 2 is the only entry the loader keeps.
    const DenseLibrary lib = writeDenseLibrary(tmp.path(), 10, map); // main index 0..11

    const auto words = cDBLesson().LoadLessonAllWord(lib.lessonMap(), lib.mainIndex(),
                                                     lib.chinese(), lib.english(), 1);
    ASSERT_EQ(words.size(), 4u);
    EXPECT_EQ(words[0], (cAWord{3, 3, 3, "word3", "abc3", "词3"}));
    EXPECT_EQ(words[3].lIndex, 6);

    const auto skipped = cDBLesson().LoadLessonAllWord(lib.lessonMap(), lib.mainIndex(),
                                                       lib.chinese(), lib.english(), 2);
    ASSERT_EQ(skipped.size(), 1u);
    // Of lesson 2's five numbers, only word 2 yields a word.
    EXPECT_EQ(skipped[0].lIndex, 2);

    // With one of the three files gone, the same lesson that gave four words gives none.
    QFile::remove(lib.english());
    EXPECT_TRUE(
        cDBLesson()
            .LoadLessonAllWord(lib.lessonMap(), lib.mainIndex(), lib.chinese(), lib.english(), 1)
            .empty());
}

TEST_F(Lessons, WordNumberOutsideAWordFileEndsTheList) {
    const DenseLibrary lib = writeDenseLibrary(tmp.path(), 6, run(1, 1, 6));
    // Record 2 names 99, outside the six-word files. The load stops there instead of skipping it,
    // so only word 1 is returned.
    std::vector<cWordIndex> main{{}, {1, 1, 1}, {2, 2, 99}, {3, 3, 3}, {4, 4, 4}};
    writeBytes(lib.mainIndex(), indexFile(main));
    const auto words = cDBLesson().LoadLessonAllWord(lib.lessonMap(), lib.mainIndex(),
                                                     lib.chinese(), lib.english(), 1);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].sEnglish, "word1");
}

TEST_F(Lessons, NonDenseMainIndexIsSearchedByNumber) {
    const DenseLibrary lib = writeDenseLibrary(tmp.path(), 6, run(1, 4, 2));
    // Main numbers 1, 2, 4, 5, 7: record 4 carries 5, and number 4 sits at record 3.
    std::vector<cWordIndex> main{{},        {1, 1, 1}, {2, 2, 2}, {4, 3, 4},
                                 {5, 5, 5}, {7, 6, 6}, {8, 0, 0}};
    writeBytes(lib.mainIndex(), indexFile(main));
    const auto words = cDBLesson().LoadLessonAllWord(lib.lessonMap(), lib.mainIndex(),
                                                     lib.chinese(), lib.english(), 1);
    ASSERT_EQ(words.size(), 2u);
    // Word 4 is found at record 3 by a search on the main number; record 4, which carries 5, is
    // not used for it.
    EXPECT_EQ(words[0], (cAWord{4, 3, 4, "word3", "abc3", "词4"}));
    EXPECT_EQ(words[1], (cAWord{5, 5, 5, "word5", "abc5", "词5"}));

    // Word 3 is missing from the main numbers, so the load ends at once, and word 1 after it is
    // not returned either.
    writeBytes(lib.lessonMap(), lessonMapFile({{0, 0}, {3, 1}, {1, 1}}));
    EXPECT_TRUE(
        cDBLesson()
            .LoadLessonAllWord(lib.lessonMap(), lib.mainIndex(), lib.chinese(), lib.english(), 1)
            .empty())
        << "a number the index does not hold ends the load";
}

TEST_F(Lessons, LessonWordsAgreeWithWholeFileLoadOnDamagedFiles) {
    std::mt19937 rng(11);
    for (int trial = 0; trial < 20; ++trial) {
        std::vector<cWordLessonMap> map;
        for (int r = 0; r < 6; ++r)
            append(map, run(int32_t(rng() % 4), int32_t(rng() % 60) - 5, 1 + int(rng() % 30)));
        const DenseLibrary lib = writeDenseLibrary(tmp.path(), 50, map);
        // Truncate the word files at random: records past the end read as zeros.
        for (const QString& f : {lib.english(), lib.chinese(), lib.mainIndex()}) {
            QByteArray b = readBytes(f);
            // Up to 399 bytes come off each file, which can cut records anywhere, even in the main
            // index.
            b.truncate(b.size() - int(rng() % 400));
            writeBytes(f, b);
        }
        // Every lesson from 0 to 3 must match the reference loader exactly, order included.
        for (int32_t lesson = 0; lesson < 4; ++lesson)
            ASSERT_EQ(cDBLesson().LoadLessonAllWord(lib.lessonMap(), lib.mainIndex(), lib.chinese(),
                                                    lib.english(), lesson),
                      referenceLessonWords(lib.lessonMap(), lib.mainIndex(), lib.chinese(),
                                           lib.english(), lesson))
                << "trial " << trial << " lesson " << lesson;
    }
}

} // namespace
