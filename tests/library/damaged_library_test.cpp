// Library files far larger than their content (sparse), read under a memory limit: every reader
// checks counts against the file and the memory it can have, and answers as for a damaged file
// instead of running out of memory.
#include "library/lesson_library.h"
#include "library/rounding.h"
#include "library/word_files.h"
#include "library/word_search.h"
#include "tests/support/library_fixture.h"
#include "tests/support/memory_limit.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace lexitest;

namespace {

constexpr qint64 kHuge = qint64(3) << 30; // 3 GiB, nearly all of it a hole

void makeSparse(const QString& path, qint64 size, const QByteArray& head = {}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(head);
    ASSERT_TRUE(f.resize(size));
}

TEST(DamagedLibrary, HugeFilesUnderAMemoryLimitGiveEmptyResults) {
    QTemporaryDir tmp;
    const DenseLibrary lib{tmp.path()};
    const QByteArray lesson1 = lessonMapFile({{5, 1}}); // then zeros: lesson 0 to the end
    for (const QString& f : {lib.english(), lib.chinese(), lib.mainIndex(), lib.englishIndex(),
                             lib.chineseIndex(), lib.lessons()})
        makeSparse(f, kHuge);
    makeSparse(lib.lessonMap(), kHuge, lesson1);

    // About 1 GiB more than the test already has: a whole 3 GiB file cannot be held.
    const auto run = runWithMemoryLimit(qint64(1) << 30, [&] {
        int bad = 0;
        cDBLesson lessons;
        bad += !lessons.LoadWordLesson(lib.lessons()).empty();
        bad += lessons.LoadLessonMap(lib.lessonMap(), 1).size() != 1;
        bad += !lessons
                    .LoadLessonAllWord(lib.lessonMap(), lib.mainIndex(), lib.chinese(),
                                       lib.english(), 1)
                    .empty();
        cDBEnglish english;
        english.setEnglishDBFile(lib.english());
        bad += !english.FindEnglishWordInMemoryByStr("", 1).empty();
        bad += english.FindEnglishWordInMemoryByIndex(5) != cWordEnglish{};
        cWordSearch search;
        bad += !search
                    .FindWordByEnglish("a", lib.lessonMap(), lib.mainIndex(), lib.chineseIndex(),
                                       lib.englishIndex(), lib.chinese(), lib.english())
                    .empty();
        bad += search.MWordIndexCount() != 0;
        return bad == 0;
    });
    if (!run)
        GTEST_SKIP() << "no address-space limit in this build";
    EXPECT_EQ(*run, LimitedRun::True);
}

TEST(DamagedLibrary, HugeWordFileWithoutALimitIsMappedNotRead) {
    // Without the limit the same file is a valid, empty library: it is mapped, so looking up
    // one record costs a page, not three gigabytes.
    QTemporaryDir tmp;
    const QString path = tmp.path() + "/wordEnglish.zorq";
    makeSparse(path, kHuge, englishFile({{}, {1, "one", "w"}}));
    cDBEnglish english;
    english.setEnglishDBFile(path);
    EXPECT_EQ(english.FindEnglishWordInMemoryByIndex(1), (cWordEnglish{1, "one", "w"}));
    EXPECT_EQ(english.Count(), int32_t(lexi::recordCount(kHuge, 62)));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    EXPECT_LT(usage.ru_maxrss, 1L << 20) << "peak resident KiB";
}

} // namespace
