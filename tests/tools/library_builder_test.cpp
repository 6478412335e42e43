/*
 * Tests the library builder step by step: parseEcdictCsv turns ECDICT-style CSV text into
 * SourceWord rows, buildLibrary turns the rows into in-memory LibraryFiles and fills a
 * BuildSummary, and writeLibrary writes those files into a folder. Most tests then read the
 * written files back through the same lesson, search, English-file and word-forms classes the
 * program uses, so what is checked is what those readers see. Other tests compare raw bytes
 * between two builds to show which inputs can change which files. Tags decide the exam books and
 * their lessons; exchange data decides the word-forms file.
 */
#include "tools/lexitool/library_builder.h"

#include "library/lesson_library.h"
#include "library/text_codec.h"
#include "library/word_files.h"
#include "library/word_search.h"
#include "tests/support/library_fixture.h"
#include "tests/tools/small_ecdict.h"
#include "wordlists/word_forms_file.h"

#include <QDir>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lexitool;

namespace {

const char* kHeader = lexitest::kEcdictHeader;

// Prepends the ECDICT header so each test supplies only data rows. A parse failure is reported
// with the parser's message but does not stop the test.
std::vector<SourceWord> parse(const QString& body) {
    std::vector<SourceWord> rows;
    QString error;
    EXPECT_TRUE(parseEcdictCsv((kHeader + body).toUtf8(), rows, error)) << error.toStdString();
    return rows;
}

TEST(EcdictCsv, QuotedFieldsAndMissingColumns) {
    // The first row exercises quoting: a definition holding a comma and doubled quotes, and a
    // quoted translation that spans a line break, ended by CRLF. The blank line yields no row. The
    // dog row stops after ten columns, so the trailing columns must read as empty.
    const auto rows = parse(QString::fromUtf8("about,ә'baut,\"x, \"\"y\"\"\",\"prep. 关于\n"
                                              "adv. 到处\",,,,zk gk,12,0,,,\r\n"
                                              "\n"
                                              "dog,dɒg,,n. 狗,,,,,bad,7"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].word, "about");
    EXPECT_EQ(rows[0].translation, QString::fromUtf8("prep. 关于\nadv. 到处"));
    EXPECT_EQ(rows[0].tag, "zk gk");
    EXPECT_EQ(rows[0].bnc, 12);
    EXPECT_EQ(rows[0].frq, 0);
    EXPECT_EQ(rows[1].bnc, 0) << "a rank that is no number counts as none";
    EXPECT_EQ(rows[1].frq, 7);

    std::vector<SourceWord> none;
    QString error;
    // A header without a tag column is rejected, and the error names that column; empty input is
    // rejected too.
    EXPECT_FALSE(parseEcdictCsv("word,phonetic,translation\nab,ab,ab\n", none, error));
    EXPECT_TRUE(error.contains("tag"));
    EXPECT_FALSE(parseEcdictCsv("", none, error));
}

const char* kRows = lexitest::kSmallEcdictRows;

class BuiltLibrary : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    BuildSummary summary;
    QString file(const char* name) const { return tmp.path() + "/" + name; }
    // Parses, builds and writes in one go into the fixture's directory. Later builds write into
    // the same directory, so a test can compare files from before and after.
    void build(const QString& body) {
        QString error;
        ASSERT_TRUE(writeLibrary(buildLibrary(parse(body), summary), tmp.path(), error))
            << error.toStdString();
    }
    // Reads lesson id's words through the lesson map, the main index and both word files.
    std::vector<cAWord> lesson(int32_t id) const {
        return cDBLesson().LoadLessonAllWord(file("LessonMap.zorq"), file("mIndex.zorq"),
                                             file("wordChinese.zorq"), file("wordEnglish.zorq"),
                                             id);
    }
};

QStringList englishOf(const std::vector<cAWord>& words) {
    QStringList e;
    for (const auto& w : words)
        e += w.sEnglish;
    return e;
}

TEST_F(BuiltLibrary, ReadsBackThroughTheLessonAndSearchClasses) {
    build(QString::fromUtf8(kRows));
    // Of the 8 input rows, 2 are skipped; the 6 words that remain need only 5 Chinese records.
    EXPECT_EQ(summary.rows, 8);
    EXPECT_EQ(summary.words, 6);
    EXPECT_EQ(summary.meanings, 5) << "rarely and seldom share one Chinese record";
    EXPECT_EQ(summary.skipped.size(), 2);

    // Lessons: the books that have words, in book order, each with its group. able is tagged
    // 中考 and 高考, so it is only in 中考 and 高考 is left without words.
    const auto lessons = cDBLesson().LoadWordLesson(file("Lesson.zorq"));
    ASSERT_EQ(lessons.size(), 4u); // three lessons and the empty entry past the end
    const QStringList groups{"中考", "大学英语四级", "GRE"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lessons[i].lIndex, i + 1);
        EXPECT_EQ(lexi::cleanText(lessons[i].sDescTxt), groups[i]);
    }
    EXPECT_EQ(lexi::cleanText(lessons[0].sLessonName), "第1课/共1课 (1-3)");

    // Most frequent first; rows kept are numbered 1.. in order, skipped rows take no number.
    const auto zk = lesson(1);
    ASSERT_EQ(zk.size(), 3u);
    EXPECT_EQ(englishOf(zk), (QStringList{"about", "dog", "able"}));
    // lIndex carries the word's row number: about is kept row 2 and dog kept row 6.
    EXPECT_EQ(zk[0].lIndex, 2);
    EXPECT_EQ(zk[0].sABC, "3'baut");
    EXPECT_EQ(zk[0].sChinese, "关于, 大约 (prep.); 到处 (adv.)");
    EXPECT_EQ(zk[1].lIndex, 6);
    EXPECT_EQ(zk[1].sABC, "d 6g");
    EXPECT_EQ(zk[1].sChinese, "狗 (n.)");
    EXPECT_EQ(zk[2].lEindex, 1);
    EXPECT_EQ(englishOf(lesson(2)), (QStringList{"seldom"}));
    EXPECT_EQ(englishOf(lesson(3)), (QStringList{"abbey"}));

    const QString map = file("LessonMap.zorq"), main = file("mIndex.zorq"),
                  cindex = file("cIndex.zorq"), eindex = file("eIndex.zorq"),
                  chinese = file("wordChinese.zorq"), english = file("wordEnglish.zorq");
    cWordSearch search;
    // The upper-case query AB finds lower-case headwords, so this search ignores case.
    const auto ab = search.FindWordByEnglish("AB", map, main, cindex, eindex, chinese, english);
    QStringList found;
    for (const cAWord& w : ab)
        found += w.sEnglish + "=" + w.sChinese;
    EXPECT_EQ(found, (QStringList{"able=能干的 (a.)", "about=关于, 大约 (prep.); 到处 (adv.)",
                                  "abbey=修道院 (n.)"}));

    search.epEnum = 0;
    const auto rarely =
        search.FindWordByChinese("很少 (adv.)", map, main, cindex, eindex, chinese, english);
    QStringList shared;
    for (const cAWord& w : rarely)
        shared += QString::number(w.lIndex) + w.sEnglish;
    // Searching by the shared Chinese text returns both words that point at it: rarely as 4 and
    // seldom as 5.
    EXPECT_EQ(shared, (QStringList{"4rarely", "5seldom"}));

    // The main index is dense and ends with a placeholder no lesson reaches.
    EXPECT_EQ(search.MWordIndexCount(), 7);
    // Entry 7 is the placeholder, with no English record, so its lEindex is 0; entry 6 points at
    // English record 6.
    const auto last = search.FindWordByMainIndex(7);
    ASSERT_EQ(last.size(), 1);
    EXPECT_EQ(last.begin()->lEindex, 0);
    EXPECT_EQ(search.FindWordByMainIndex(6).begin()->lEindex, 6);
}

// Appending a row must renumber nothing. The old English file must be a prefix of the new one, and
// ability, the one new word, takes English record 7 after the six existing ones.
TEST_F(BuiltLibrary, AppendedRowsLeaveTheNumbersOfExistingWordsAlone) {
    build(QString::fromUtf8(kRows));
    const QByteArray before = lexitest::readBytes(file("wordEnglish.zorq"));
    const QByteArray mainBefore = lexitest::readBytes(file("mIndex.zorq"));
    build(QString::fromUtf8(kRows) + "ability,ә'biliti,,n. 能力,,,,zk,100,100,,,\n");
    const QByteArray after = lexitest::readBytes(file("wordEnglish.zorq"));
    EXPECT_EQ(after.left(before.size()), before);
    cDBEnglish e;
    e.setEnglishDBFile(file("wordEnglish.zorq"));
    EXPECT_EQ(e.FindEnglishWordInMemoryByIndex(7).sEnglish, "ability");
    // Main entries 1..6 are unchanged; the placeholder moved behind the new word.
    EXPECT_EQ(lexitest::readBytes(file("mIndex.zorq")).left(7 * 12), mainBefore.left(7 * 12));
}

TEST_F(BuiltLibrary, BooksAreSplitIntoLessonsOfAboutAHundredWithContiguousRuns) {
    QString body;
    // Row i gets frq 231 - i, so w230 has frq 1 and w1 has frq 230; every word is tagged ky, whose
    // book is 考研.
    for (int i = 1; i <= 230; ++i)
        body += QStringLiteral("w%1,,,n. 词%1,,,,ky,0,%2,,,\n").arg(i).arg(231 - i);
    build(body);
    const auto lessons = cDBLesson().LoadWordLesson(file("Lesson.zorq"));
    // Two lessons plus the placeholder: the 230 words split evenly into two lessons of 115, not
    // 100, 100 and 30.
    ASSERT_EQ(lessons.size(), 3u);
    EXPECT_EQ(lexi::cleanText(lessons[1].sLessonName), "第2课/共2课 (116-230)");
    EXPECT_EQ(lexi::cleanText(lessons[1].sDescTxt), "考研");
    EXPECT_EQ(lessons[1].lSortLev, 5);
    EXPECT_EQ(lessons[1].lSortLesson, 2);
    const auto first = lesson(1), second = lesson(2);
    ASSERT_EQ(first.size(), 115u);
    ASSERT_EQ(second.size(), 115u);
    EXPECT_EQ(first.front().sEnglish, "w230") << "frq 1 comes first";
    EXPECT_EQ(second.back().sEnglish, "w1");
    // Lesson 1 holds w230 down to w116 (frq 1 to 115) and lesson 2 holds w115 down to w1. So the
    // map's first entry for lesson 2 is row 115.
    EXPECT_EQ(cDBLesson().LoadLessonMap(file("LessonMap.zorq"), 2).front().lIndex, 115);
}

// Each book lists what its exam adds beyond the books below it (中考 < 高考 < 四级 < 六级; 考研,
// 托福, 雅思 above 四级; GRE above 六级). Ranks are in bnc; exchange names inflections' bases.
const char* kBookRows = R"(the,,,art. 这,,,,zk gk,1,0,,,
able,,,a. 能,,,,zk gk cet4 ky,900,0,,,
court,,,n. 法院,,,,gk cet4 cet6 ky toefl gre,254,0,,,
issue,,,n. 问题,,,,cet4 cet6 ky toefl ielts gre,248,0,,,
sector,,,n. 部门,,,,cet6 ky toefl ielts gre,909,0,,,
clause,,,n. 条款,,,,ky toefl gre,1871,0,,,
fig,,,n. 无花果,,,,gre,1254,0,,,
animal,,,n. 动物,,,,zk gk ielts,500,0,,,
animals,,,n. 动物们,,,,ielts,600,0,0:animal/1:s,,
colour,,,n. 颜色,,,,zk gk,642,0,,,
color,,,n. 颜色(美),,,,cet4 ky ielts,697,0,,,
concession,,,n. 让步,,,,cet6 ky toefl gre,3000,0,,,
concessions,,,n. 让步们,,,,ielts,5000,0,0:concession/1:s,,
rarely,,,adv. 很少,,,,,3000,0,,,
harbor,,,n. 港口,,,,gre,4000,0,,,
rung,,,n. 梯级,,,,gre,6000,0,0:ring/1:p,,
dog,,,n. 狗,,,,zk,800,0,,,
dogged,,,a. 顽强的,,,,gre toefl,7000,0,0:dog/1:p,,
)";

TEST_F(BuiltLibrary, EachBookListsTheWordsItsExamAddsBeyondTheBooksBelowIt) {
    build(QString::fromUtf8(kBookRows));
    // Input order: each word's lIndex must be its position here plus one, whichever book it lands
    // in.
    const QStringList rows{"the",         "able",   "court",   "issue",  "sector", "clause",
                           "fig",         "animal", "animals", "colour", "color",  "concession",
                           "concessions", "rarely", "harbor",  "rung",   "dog",    "dogged"};
    QMap<QString, QStringList> books;
    for (const cWordLesson& l : cDBLesson().LoadWordLesson(file("Lesson.zorq"))) {
        const QString group = lexi::cleanText(l.sDescTxt);
        // Skips the placeholder entry, which has no group name.
        if (group.isEmpty())
            continue;
        for (const cAWord& w : lesson(l.lIndex)) {
            books[group] += w.sEnglish;
            EXPECT_EQ(w.lIndex, rows.indexOf(w.sEnglish) + 1)
                << "row number of " << w.sEnglish.toStdString();
        }
    }
    // A word is only in the lowest of its books; an inflected form or an American spelling
    // goes down with its base form, but never into a book beside its own, and not when GRE
    // tags it (dogged); untagged words and bases that are no library word change nothing.
    const QMap<QString, QStringList> expected{
        {"中考", {"the", "animal", "animals", "colour", "color", "dog", "able"}},
        {"高考", {"court"}},
        {"大学英语四级", {"issue"}},
        {"大学英语六级", {"sector", "concession"}},
        {"考研", {"sector", "clause", "concession"}},
        {"托福", {"sector", "clause", "concession", "dogged"}},
        {"雅思", {"sector", "concessions"}},
        {"GRE", {"fig", "clause", "harbor", "rung", "dogged"}},
    };
    // Worked cases: sector (cet6 ky toefl ielts gre) stays in 六级 and in the three books beside it,
    // but not in GRE, which sits above 六级. animals (ielts) goes down with animal to 中考.
    // concessions stays in 雅思, because concession's lowest book, 六级, sits beside it. With every
    // frq 0, the order within 中考 follows bnc: the at 1 up to able at 900.
    EXPECT_EQ(books, expected);
}

TEST_F(BuiltLibrary, TheBooksLeaveTheWordFilesAlone) {
    // Without tags there are no books at all, so the word files of a build with books must
    // equal those of a build without, byte for byte: only the lesson catalogue and map differ.
    // (The search orders beside them also hold the word files' times, so they are left out.)
    const QStringList wordFiles{"wordEnglish.zorq", "wordChinese.zorq", "mIndex.zorq",
                                "eIndex.zorq", "cIndex.zorq"};
    build(QString::fromUtf8(kBookRows));
    QList<QByteArray> withBooks;
    for (const QString& name : wordFiles)
        withBooks += lexitest::readBytes(tmp.path() + "/" + name);
    // The tagged build must really have produced lessons; otherwise equal word files would prove
    // nothing.
    ASSERT_GT(lexitest::readBytes(file("LessonMap.zorq")).size(), 8);

    std::vector<SourceWord> untagged = parse(QString::fromUtf8(kBookRows));
    for (SourceWord& r : untagged)
        r.tag.clear(), r.exchange.clear();
    QString error;
    ASSERT_TRUE(writeLibrary(buildLibrary(untagged, summary), tmp.path(), error));
    EXPECT_EQ(lexitest::readBytes(file("Lesson.zorq")).size(), 58) << "only the placeholder";
    for (int i = 0; i < wordFiles.size(); ++i)
        EXPECT_EQ(lexitest::readBytes(tmp.path() + "/" + wordFiles[i]), withBooks[i])
            << wordFiles[i].toStdString();
}

TEST_F(BuiltLibrary, WritesOnlyTheSevenFilesTheirSearchOrdersAndTheWordForms) {
    lexitest::writeBytes(file("System.mdb"), "catalogue");
    lexitest::writeBytes(file("annLibrary.know"), "knowledge");
    lexitest::writeBytes(file("wordEnglish.zorq"), "old");
    // The build must overwrite the stale wordEnglish.zorq and leave the catalogue and knowledge
    // files it finds untouched.
    build(QString::fromUtf8(kRows));
    EXPECT_EQ(lexitest::readBytes(file("System.mdb")), "catalogue");
    EXPECT_EQ(lexitest::readBytes(file("annLibrary.know")), "knowledge");
    QStringList names = QDir(tmp.path()).entryList(QDir::Files);
    names.sort();
    EXPECT_EQ(names, (QStringList{"Lesson.zorq", "LessonMap.zorq", "System.mdb", "annLibrary.know",
                                  "cIndex.zorq", "eIndex.zorq", "mIndex.zorq", "wordChinese.zorq",
                                  "wordChinese.zorq.order", "wordEnglish.zorq",
                                  "wordEnglish.zorq.order", "wordForms.zorq"}));
    // The size shows the three old bytes were replaced, not kept in front of the new records.
    EXPECT_EQ(lexitest::readBytes(file("wordEnglish.zorq")).size(), 7 * 62);

    QString error;
    BuildSummary s;
    // The target path lies beneath a regular file, so no folder can exist there, and writeLibrary
    // must fail with a message.
    EXPECT_FALSE(writeLibrary(buildLibrary({}, s), file("System.mdb") + "/sub", error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(BuiltLibrary, KeepsTheInflectedFormsThatAreNoHeadwords) {
    // axis is more frequent than axe, so "axes" leads to axis first; "left" is a headword of its
    // own and matches directly; Go's forms are kept lowered.
    const QString rows = QString::fromUtf8("axe,æks,,n. 斧,,,,zk,5000,5000,s:axes/p:axed/d:axed,,\n"
                                           "axis,'æksis,,n. 轴,,,,cet4,3000,3000,s:axes,,\n"
                                           "leave,li:v,,v. 离开,,,,zk,100,100,"
                                           "p:left/d:left/i:leaving/3:leaves,,\n"
                                           "left,left,,a. 左边的,,,,zk,200,200,0:leave/1:p,,\n"
                                           "Go,gou,,n. 围棋,,,,,0,0,\"3:Goes/i:going,goin'\",,\n");
    build(rows);
    lexi::WordForms forms;
    QString error;
    ASSERT_TRUE(forms.load(file("wordForms.zorq"), &error)) << error.toStdString();
    // axes is a form of both axe (row 1) and axis (row 2); axis has the lower frq, 3000 against
    // 5000, so it comes first.
    EXPECT_EQ(forms.basesOf("axes"), (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(forms.basesOf("axed"), (std::vector<int32_t>{1})) << "one record per form and base";
    EXPECT_EQ(forms.basesOf("leaving"), (std::vector<int32_t>{3}));
    EXPECT_EQ(forms.basesOf("leaves"), (std::vector<int32_t>{3}));
    EXPECT_EQ(forms.basesOf("goes"), (std::vector<int32_t>{5}));
    EXPECT_EQ(forms.basesOf("goin'"), (std::vector<int32_t>{5})) << "several forms of one kind";
    EXPECT_TRUE(forms.basesOf("left").empty()) << "a headword matches itself";
    EXPECT_TRUE(forms.basesOf("leave").empty());
    EXPECT_TRUE(forms.basesOf("p").empty()) << "the kind letters are no forms";
    // There are eight records: axes twice; axed once, though axe lists it under both p and d;
    // leaving and leaves; and goes, going and goin'. left adds none, since it is a headword.
    EXPECT_EQ(forms.count(), 8);
    EXPECT_EQ(summary.forms, 8);

    // The seven library files do not depend on the forms.
    std::vector<SourceWord> without = parse(rows);
    for (SourceWord& w : without)
        w.exchange.clear();
    BuildSummary plain;
    // Built in memory without writing, so the LibraryFiles members compare directly; only
    // wordForms may differ.
    const LibraryFiles a = buildLibrary(parse(rows), summary), b = buildLibrary(without, plain);
    EXPECT_TRUE(a.lesson == b.lesson && a.lessonMap == b.lessonMap && a.english == b.english &&
                a.chinese == b.chinese && a.mainIndex == b.mainIndex &&
                a.englishIndex == b.englishIndex && a.chineseIndex == b.chineseIndex);
    // Without exchange data, the forms file is nothing but its header.
    EXPECT_EQ(b.wordForms.size(), lexi::WordFormsLayout::kHeaderSize);
}

} // namespace
