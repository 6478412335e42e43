// A word list matched to the library and imported into a custom lesson.
#include "knowledge/knowledge.h"
#include "tests/support/library_fixture.h"
#include "tests/wordlists/small_library.h"
#include "wordlists/lesson_import.h"
#include "wordlists/word_matcher.h"

#include "tests/wordlists/text_printing.h"
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lexi;
using Kind = WordMatch::Kind;

namespace {

// Members are built in declaration order, so small exists before library reads its paths.
class Matching : public ::testing::Test {
protected:
    lexitest::SmallLibrary small;
    WordLibrary library{small.paths()};
};

TEST_F(Matching, DirectlyThenThroughTheBaseFormThenNotFound) {
    ASSERT_TRUE(library.ok()) << library.error().toStdString();
    struct Case {
        QString text;
        Kind kind;
        QString headword;
        std::vector<int32_t> mains;
        QString reason;
    };
    // Case and full-width letters are folded and runs of spaces made one; of two spellings the
    // exact one wins, else the first, so CHINA gives China (4) over china (5). Failing that, the
    // base form is tried: dogs, Dogging, ran, ablest and chinas. 31 letters exceed the 30-byte
    // limit.
    const Case cases[] = {
        {"dog", Kind::Matched, "dog", {3}, ""},
        {"DOG", Kind::Matched, "dog", {3}, ""},
        {"ｄｏｇ", Kind::Matched, "dog", {3}, ""},             // full-width letters
        {"look  after", Kind::Matched, "look after", {7}, ""}, // spaces made one
        {"China", Kind::Matched, "China", {4}, ""},            // the spelling given wins
        {"china", Kind::Matched, "china", {5}, ""},
        {"CHINA", Kind::Matched, "China", {4}, ""}, // else the first
        {"dogs", Kind::ByBaseForm, "dog", {3}, ""},
        {"Dogging", Kind::ByBaseForm, "dog", {3}, ""},
        {"ran", Kind::ByBaseForm, "run", {6}, ""},
        {"ablest", Kind::ByBaseForm, "able", {1}, ""},
        {"chinas", Kind::ByBaseForm, "china", {5}, ""},
        {"cat", Kind::NotFound, "", {}, "词库中没有"},
        {"run!", Kind::NotFound, "", {}, "词库中没有"},
        {QString(31, 'a'), Kind::NotFound, "", {}, "比词库中最长的单词(30个字节)还长"},
        {"smile😀", Kind::NotFound, "", {}, "有词库中没有的字符"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The line number and text are passed through to the match unchanged.
        const WordMatch m = matchWord(library, 7, c.text);
        EXPECT_EQ(m.kind, c.kind);
        EXPECT_EQ(m.headword, c.headword);
        EXPECT_EQ(m.mainNumbers, c.mains);
        EXPECT_EQ(m.reason, c.reason);
        EXPECT_EQ(m.text, c.text);
        EXPECT_EQ(m.line, 7);
    }
}

TEST_F(Matching, TheReportKeepsTheListsOrderAndSavesTheWordsNotFound) {
    const WordListRead list =
        readWordList("dog\ncats\nran\n" + QByteArray(200, 'x') + "\nzebra\nDog\n");
    ASSERT_TRUE(list.ok);
    const MatchReport report = matchWordList(library, list);
    ASSERT_EQ(report.words.size(), 5u);
    EXPECT_EQ(report.count(Kind::Matched), 2);
    EXPECT_EQ(report.count(Kind::ByBaseForm), 1);
    EXPECT_EQ(report.count(Kind::NotFound), 2);
    EXPECT_EQ(report.words[2].headword, "run");
    EXPECT_EQ(report.words[4].line, 6);
    EXPECT_EQ(report.notFoundWords(), (QStringList{"cats", "zebra"}));
    EXPECT_EQ(report.summary(), "读入5个单词:2个在词库中,1个按原形找到,2个没有找到;1行没有读入");
    EXPECT_TRUE(report.formsProblem.isEmpty());

    QTemporaryDir tmp;
    const QString path = tmp.path() + "/not-found.txt";
    QString error;
    ASSERT_TRUE(saveNotFoundWords(report, path, &error)) << error.toStdString();
    // One word a line, LF endings, no byte order mark.
    EXPECT_EQ(lexitest::readBytes(path), "cats\nzebra\n");
    // The saved list reads back as the same words.
    QStringList again;
    for (const ListEntry& e : readWordListFile(path).entries)
        again << e.word;
    EXPECT_EQ(again, report.notFoundWords());
}

TEST_F(Matching, WithoutAUsableFormsFileWordsStillMatchDirectly) {
    // First the forms file is deleted, then 16 bytes are written in its place; either way the
    // library opens, dog still matches, dogs is not found, and formsProblem explains why.
    for (const QByteArray& damage : {QByteArray(), QByteArray("LexiForm\1\0\0\0\5\0\0\0", 16)}) {
        const QString forms = small.dir() + "/wordForms.zorq";
        if (damage.isEmpty())
            QFile::remove(forms);
        else
            lexitest::writeBytes(forms, damage);
        WordLibrary lib(small.paths());
        ASSERT_TRUE(lib.ok());
        const MatchReport report = matchWordList(lib, readWordList("dog\ndogs\n"));
        EXPECT_EQ(report.count(Kind::Matched), 1);
        EXPECT_EQ(report.words[1].kind, Kind::NotFound);
        EXPECT_FALSE(report.formsProblem.isEmpty());
    }
    // A library without its word files is no library.
    QFile::remove(small.dir() + "/eIndex.zorq");
    // Without eIndex.zorq the library reports the file in its error, and matching against it gives
    // NotFound rather than failing.
    WordLibrary broken(small.paths());
    EXPECT_FALSE(broken.ok());
    EXPECT_TRUE(broken.error().contains("eIndex.zorq")) << broken.error().toStdString();
    EXPECT_EQ(matchWord(broken, 1, "dog").kind, Kind::NotFound);
}

class Importing : public Matching {
protected:
    void SetUp() override {
        ASSERT_TRUE(k.CreateUserKnowldege(tmp.path() + "/annLibrary.know", "ann", "pw"));
    }
    // Reads and matches a list in one step against the fixture's library.
    MatchReport report(const QByteArray& list) {
        return matchWordList(library, readWordList(list));
    }

    QTemporaryDir tmp;
    cKnowledge k;
};

TEST_F(Importing, IntoANewLessonWithDuplicatesCounted) {
    // Target index 0 makes a new lesson with the given name; it becomes lesson 4 after the file's
    // three. run, dog and about are added in list order as 6, 3 and 2; zebra is not found, and ran
    // and DOGS repeat run and dog.
    const ImportOutcome out =
        importIntoLesson(k, report("run\ndog\nzebra\nran\nDOGS\nabout\n"), {0, "生词本"});
    ASSERT_TRUE(out.ok) << out.message.toStdString();
    EXPECT_TRUE(out.lessonMade);
    EXPECT_EQ(out.lessonIndex, 4);
    EXPECT_EQ(out.added, 3);
    EXPECT_EQ(out.duplicates, 2) << "ran is run again, DOGS is dog again";
    EXPECT_EQ(out.message, "课程“生词本”加入3个单词,2个已经在课程中(或在单词表中重复)没有再加入。");
    EXPECT_EQ(k.LessonName(4), "生词本");
    ASSERT_EQ(k.KnowLedgeCount(4, 0), 3);
    EXPECT_EQ(k.KnowLedgeData(4, 1, 0), 6);
    EXPECT_EQ(k.KnowLedgeData(4, 2, 0), 3);
    EXPECT_EQ(k.KnowLedgeData(4, 3, 0), 2);
    EXPECT_TRUE(k.bNeedSave());

    // Into the same lesson again: what it holds is skipped.
    const ImportOutcome again = importIntoLesson(k, report("able\ndog\n"), {4, {}});
    ASSERT_TRUE(again.ok);
    EXPECT_FALSE(again.lessonMade);
    EXPECT_EQ(again.added, 1);
    EXPECT_EQ(again.duplicates, 1);
    EXPECT_EQ(k.KnowLedgeCount(4, 0), 4);
}

TEST_F(Importing, ARefusalChangesNothing) {
    // Saving first clears bNeedSave, so each refusal can be shown to leave the lessons unchanged
    // and nothing to save.
    ASSERT_TRUE(k.Save());
    struct Case {
        const char* what;
        QByteArray list;
        ImportTarget target;
        const char* says;
    };
    // Index 9 and -1 name no lesson, 26 characters is too long a name, 第二课 is already used and a
    // blank name is empty once trimmed.
    const Case cases[] = {
        {"no word found", "zebra\nyak\n", {0, "动物"}, "没有一个单词在词库中找到"},
        {"a lesson that is not there", "dog\n", {9, {}}, "没有这个课程"},
        {"entry 0", "dog\n", {-1, {}}, "没有这个课程"},
        {"a name too long", "dog\n", {0, QString(26, QChar(u'词'))}, "课程名称太长"},
        {"a name in use", "dog\n", {0, "第二课"}, "已经有一个名为“第二课”的课程"},
        {"no name", "dog\n", {0, " "}, "课程名称不能为空"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ImportOutcome out = importIntoLesson(k, report(c.list), c.target);
        EXPECT_FALSE(out.ok);
        EXPECT_TRUE(out.message.contains(QString::fromUtf8(c.says))) << out.message.toStdString();
        EXPECT_EQ(k.LessonCount(), 3);
        for (int32_t i = 1; i <= 3; ++i)
            EXPECT_EQ(k.KnowLedgeCount(i, 0), 0);
        EXPECT_FALSE(k.bNeedSave());
    }
}

// Surrounding quotes, punctuation and spaces go and inner spaces are made one, while apostrophes
// and hyphens stay; digits, a dash, an empty text and 120 letters give no word, and Chinese is
// kept.
TEST(CaughtWords, TheWordInASelection) {
    const std::pair<QString, QString> cases[] = {
        {"“Running,”", "Running"},
        {"  dogs. \n", "dogs"},
        {"look  after!", "look after"},
        {"(don't)", "don't"},
        {"e-mail", "e-mail"},
        {"123", ""},
        {"—", ""},
        {"", ""},
        {QString(120, 'a'), ""},
        {"苹果。", "苹果"},
    };
    for (const auto& [text, word] : cases)
        EXPECT_EQ(wordFromSelection(text), word) << text.toStdString();
}

TEST_F(Importing, ACaughtWordGoesIntoItsLesson) {
    WordMatch match;
    // The comma is stripped and dogs found through its base form; the named lesson does not exist
    // yet, so it is made.
    const ImportOutcome first = addCaughtWord(k, library, "dogs,", "生词本", &match);
    ASSERT_TRUE(first.ok) << first.message.toStdString();
    EXPECT_TRUE(first.lessonMade);
    EXPECT_EQ(first.added, 1);
    EXPECT_EQ(match.kind, Kind::ByBaseForm);
    EXPECT_EQ(first.message, "“dog”(dogs的原形)已加入“生词本”。");

    // The same lesson is found again by its name, and dog is already in it, so nothing is added.
    const ImportOutcome again = addCaughtWord(k, library, " DOG ", "生词本");
    ASSERT_TRUE(again.ok);
    EXPECT_FALSE(again.lessonMade);
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(again.message, "“dog”已经在“生词本”中。");
    EXPECT_EQ(k.LessonCount(), 4);
    EXPECT_EQ(k.KnowLedgeCount(4, 0), 1);

    // After saving, the three refusals must leave nothing to save and the lesson still holding its
    // one word.
    ASSERT_TRUE(k.Save());
    for (const char* text : {"zebra", "42", ""}) {
        const ImportOutcome no = addCaughtWord(k, library, text, "生词本");
        EXPECT_FALSE(no.ok) << text;
        EXPECT_FALSE(no.message.isEmpty());
    }
    EXPECT_EQ(addCaughtWord(k, library, "zebra", "生词本").message, "词库中没有“zebra”,没有加入。");
    EXPECT_FALSE(k.bNeedSave());
    EXPECT_EQ(k.KnowLedgeCount(4, 0), 1);
}

} // namespace
