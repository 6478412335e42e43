// Exporting a lesson or the familiarity table, and reading the export back into a lesson.
#include "knowledge/knowledge.h"
#include "tests/support/library_fixture.h"
#include "tests/wordlists/small_library.h"
#include "wordlists/lesson_import.h"
#include "wordlists/list_export.h"

#include "tests/wordlists/text_printing.h"
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <random>

using namespace lexi;

namespace {

// Each test gets its own temporary folder with a freshly created knowledge file for user ann, plus
// the small library; SetUp has to create that file before any lesson is filled.
class Exporting : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(k.CreateUserKnowldege(tmp.path() + "/annLibrary.know", "ann", "pw"));
    }
    QString out(const char* name) const { return tmp.path() + "/" + name; }
    // Lesson entries are numbered from 1 up to KnowLedgeCount, so the vector keeps the order the
    // words were stored in.
    std::vector<int32_t> lessonWords(int32_t index) const {
        std::vector<int32_t> words;
        for (int32_t i = 1; i <= k.KnowLedgeCount(index, 0); ++i)
            words.push_back(k.KnowLedgeData(index, i, 0));
        return words;
    }

    lexitest::SmallLibrary small;
    // Members are built in declaration order, so small already exists when library is built from
    // its paths.
    WordLibrary library{small.paths()};
    QTemporaryDir tmp;
    cKnowledge k;
};

TEST_F(Exporting, ALessonAsCsvAndAsTheFlashcardTrainersText) {
    for (int32_t w : {2, 8, 3, 99, 9})
        k.AddKnowLedge(1, 0, w);
    const ExportOutcome csv = exportLesson(k, 1, library, ExportFormat::Csv, out("l.csv"));
    ASSERT_TRUE(csv.ok) << csv.message.toStdString();
    EXPECT_EQ(csv.rows, 4);
    EXPECT_EQ(csv.missing, 1) << "99 is no word of the library";
    EXPECT_EQ(csv.message,
              "课程“第一课”的4个单词已导出到“" + out("l.csv") + "”;1个单词词库中没有,没有导出");
    // The CSV starts with a UTF-8 byte order mark and ends lines with CRLF; fields holding a comma
    // are quoted, while "#hash" stays bare here.
    EXPECT_EQ(lexitest::readBytes(out("l.csv")), "\xEF\xBB\xBF"
                                                 "英文,音标,中文,词书\r\n"
                                                 "about,əˈbaʊt,\"关于, 大约 (prep.)\",中考\r\n"
                                                 "\"quote,word\",,\"引号, 词 (n.)\",\r\n"
                                                 "dog,dɔɡ,狗 (n.),中考\r\n"
                                                 "#hash,hæʃ,井号 (n.),\r\n");

    const ExportOutcome cards = exportLesson(k, 1, library, ExportFormat::Flashcard, out("l.txt"));
    ASSERT_TRUE(cards.ok);
    // The flashcard text has no byte order mark and ends lines with LF; commas stay unquoted
    // because tab separates fields, but "#hash" is quoted because lines starting with # are
    // headers in this format.
    EXPECT_EQ(lexitest::readBytes(out("l.txt")), "#separator:tab\n"
                                                 "#html:false\n"
                                                 "#columns:word\tipa\tmeaning\ttags\n"
                                                 "#tags column:4\n"
                                                 "about\təˈbaʊt\t关于, 大约 (prep.)\t中考\n"
                                                 "quote,word\t\t引号, 词 (n.)\t\n"
                                                 "dog\tdɔɡ\t狗 (n.)\t中考\n"
                                                 "\"#hash\"\thæʃ\t井号 (n.)\t\n");

    // Lesson 4 and index 0 both fail, and neither failed export leaves an x.csv behind.
    EXPECT_FALSE(exportLesson(k, 4, library, ExportFormat::Csv, out("x.csv")).ok);
    EXPECT_FALSE(exportLesson(k, 0, library, ExportFormat::Csv, out("x.csv")).ok);
    EXPECT_FALSE(QDir(tmp.path()).exists("x.csv"));
}

// Only kind 0 entries form the familiarity table; word 500 counts as missing, and rows follow the
// order of adding, so run (6) comes before china (5).
TEST_F(Exporting, TheFamiliarityTableWithItsCounts) {
    k.AddIKnow(6, 0, 30);  // run
    k.AddIKnow(500, 0, 5); // no such word
    k.AddIKnow(5, 0, 10);  // china
    k.AddIKnow(1, 1, 10);  // another kind: not the familiarity table
    const ExportOutcome csv = exportFamiliarity(k, library, ExportFormat::Csv, out("f.csv"));
    ASSERT_TRUE(csv.ok);
    EXPECT_EQ(csv.missing, 1);
    EXPECT_EQ(lexitest::readBytes(out("f.csv")), "\xEF\xBB\xBF"
                                                 "英文,音标,中文,熟悉程度,词书\r\n"
                                                 "run,rʌn,跑 (v.),30,中考\r\n"
                                                 "china,ˈtʃaɪnə,瓷器 (n.),10,大学英语四级\r\n");
    ASSERT_TRUE(exportFamiliarity(k, library, ExportFormat::Flashcard, out("f.txt")).ok);
    EXPECT_EQ(lexitest::readBytes(out("f.txt")),
              "#separator:tab\n#html:false\n#columns:word\tipa\tmeaning\tfamiliarity\ttags\n"
              "#tags column:5\n"
              "run\trʌn\t跑 (v.)\t30\t中考\n"
              "china\tˈtʃaɪnə\t瓷器 (n.)\t10\t大学英语四级\n");
}

TEST_F(Exporting, ExportThenImportGivesTheSameLesson) {
    const std::vector<int32_t> words{9, 2, 8, 5, 4, 7, 1};
    for (int32_t w : words)
        k.AddKnowLedge(2, 0, w);
    // Both formats go to the same path and are read back without naming a format, so the reader
    // must tell them apart by the bytes alone; each import needs its own lesson name, as a name in
    // use is refused.
    for (ExportFormat format : {ExportFormat::Csv, ExportFormat::Flashcard}) {
        ASSERT_TRUE(exportLesson(k, 2, library, format, out("round")).ok);
        const WordListRead list = readWordListFile(out("round"));
        ASSERT_TRUE(list.ok) << list.message.toStdString();
        const ImportOutcome in = importIntoLesson(
            k, matchWordList(library, list),
            {0, format == ExportFormat::Csv ? QString("CSV回来") : QString("卡片回来")});
        ASSERT_TRUE(in.ok) << in.message.toStdString();
        EXPECT_EQ(in.duplicates, 0);
        EXPECT_EQ(lessonWords(in.lessonIndex), words);
    }
}

TEST_F(Exporting, AFullDiskLeavesTheOldFile) {
    k.AddKnowLedge(1, 0, 3);
    // The file holds an older export; with a 40-byte size limit the longer CSV cannot be written,
    // so the old bytes must survive and no second file may remain beside it.
    lexitest::writeBytes(out("l.csv"), "old export\n");
    for (int32_t w = 1; w <= 9; ++w)
        k.AddKnowLedge(1, 0, w);
    ExportOutcome full;
    {
        // The limit applies only within this block, so the reads and listings below are not
        // limited.
        lexitest::FileSizeLimit limit(40);
        full = exportLesson(k, 1, library, ExportFormat::Csv, out("l.csv"));
    }
    EXPECT_FALSE(full.ok);
    EXPECT_TRUE(full.message.startsWith("导出失败")) << full.message.toStdString();
    EXPECT_EQ(lexitest::readBytes(out("l.csv")), "old export\n");
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), (QStringList{"annLibrary.know", "l.csv"}));
}

// The shipped library: a few hundred lessons' worth of words out and back in.
TEST(ShippedLibraryExport, ExportThenImportGivesTheSameLesson) {
    WordLibrary library(LibraryPaths::inFolder(LEXI_SHIPPED_LIBRARY));
    ASSERT_TRUE(library.ok()) << library.error().toStdString();
    QTemporaryDir tmp;
    cKnowledge k;
    ASSERT_TRUE(k.CreateUserKnowldege(tmp.path() + "/annLibrary.know", "ann", "pw"));
    // The fixed seed gives the same 2000 draws on every run.
    std::mt19937 random(36);
    std::vector<int32_t> words;
    for (int i = 0; i < 2000; ++i) {
        const int32_t w = std::uniform_int_distribution<int32_t>(1, 26288)(random);
        // Only words for which AddKnowLedge reports a positive result are expected back, so a word
        // that is not stored is not expected.
        if (k.AddKnowLedge(1, 0, w) > 0)
            words.push_back(w);
    }
    for (ExportFormat format : {ExportFormat::Csv, ExportFormat::Flashcard}) {
        const QString path = tmp.path() + "/export";
        const ExportOutcome out = exportLesson(k, 1, library, format, path);
        ASSERT_TRUE(out.ok);
        EXPECT_EQ(out.missing, 0);
        const MatchReport report = matchWordList(library, readWordListFile(path));
        EXPECT_EQ(report.count(WordMatch::Kind::Matched), int(words.size()));
        // The format's number serves as the lesson name, so the two imports never collide on a
        // name.
        const ImportOutcome in = importIntoLesson(k, report, {0, QString::number(int(format))});
        ASSERT_TRUE(in.ok);
        std::vector<int32_t> back;
        for (int32_t i = 1; i <= k.KnowLedgeCount(in.lessonIndex, 0); ++i)
            back.push_back(k.KnowLedgeData(in.lessonIndex, i, 0));
        EXPECT_EQ(back, words);
    }
}

} // namespace
