// Lexivault's window: opening a knowledge base, the searches, custom lessons written at once.
#include "knowledge/knowledge_lock.h"
#include "library/file_utils.h"
#include "tests/support/lock_holder.h"
#include "tests/vault/vault_fixture.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTableView>

namespace {

using Col = lexi::WordListModel::Column;

// Every test here starts with the window already running.
class VaultWindowTest : public VaultTest {
protected:
    void SetUp() override {
        VaultTest::SetUp();
        ASSERT_EQ(start(), lexi::VaultStart::Running);
    }
    // makeOld sets a file's modification time to a fixed past date. A later year check can then
    // tell whether the file was written, even when its bytes come out the same.
    QDateTime modified(const QString& file) const { return QFileInfo(file).lastModified(); }
    void makeOld(const QString& file) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)),
                                  QFileDevice::FileModificationTime));
    }
};

// The cases run in order: empty name, a password of only spaces (treated as empty), wrong
// password, unknown user, and a good log-in whose file dialog is cancelled. The failing cases each
// show one box, so the fields and the log-in are checked before the warning and the file dialog.
TEST_F(VaultWindowTest, OpeningChecksTheFieldsAndTheLogInBeforeItWarnsAndAsksForTheFile) {
    struct Case {
        QString name, pass;
        QString file;      // chosen in the dialog; empty: cancelled
        QStringList boxes; // in order
    };
    const Case cases[] = {
        {"", "pw", "", {"请先输入打开知识库的用户名称和密码!"}},
        {"amy", "  ", "", {"请先输入打开知识库的用户名称和密码!"}},
        {"amy", "wrong", "", {"登录失败!"}},
        {"nobody", "pw", "", {"登录失败!"}},
        {"amy", "pw", "", {kOpenWarning, kOpenFileCaption}}, // cancelled: nothing more
    };
    for (const Case& c : cases) {
        const size_t before = dialogs.shown().size();
        w->txtUser->setText(c.name);
        w->txtPass->setText(c.pass);
        // A file answer is queued only for the case that reaches the file dialog. An unused queued
        // answer would otherwise be taken by a later case's dialog.
        if (c.boxes.contains(kOpenFileCaption))
            dialogs.setNextFileName(c.file.isEmpty() ? QString() : word + c.file);
        w->comdOpenClick();
        QStringList shown;
        // Only the boxes shown by this click are collected, counting from the size recorded before
        // it.
        for (size_t i = before; i < dialogs.shown().size(); ++i)
            shown << lexitest::boxName(dialogs.shown()[i]);
        EXPECT_EQ(shown, c.boxes) << c.name.toStdString();
        if (shown.last() == "登录失败!") {
            EXPECT_EQ(dialogs.shown().back().caption, "乐词仔");
        }
        // Whatever the case, nothing is open afterwards: no knowledge base, an empty user tree,
        // and the open panel at its first text.
        EXPECT_EQ(w->myKnowLedge(), nullptr);
        EXPECT_EQ(w->TreeView2->topLevelItemCount(), 0);
        EXPECT_EQ(w->panels[3]->text(), "打开标志");
    }
    // The cancelled opening let go of the file's lock.
    EXPECT_FALSE(lexi::fileExists(lexi::KnowledgeLock::lockFileFor(amyFile)));
}

TEST_F(VaultWindowTest, TheCatalogueDecidesTheFileAndThePathPanelShowsIt) {
    // bob's file is chosen, but the catalogue maps amy to amyFile, so amyFile is opened and a box
    // names both paths.
    open("amy", "pw", bobFile);
    ASSERT_NE(w->myKnowLedge(), nullptr);
    EXPECT_EQ(w->myKnowLedge()->UserName(), "amy");
    EXPECT_EQ(w->myKnowLedge()->filePath(), amyFile);
    // The panel names the file opened, not the one chosen, and a box says they differ.
    EXPECT_EQ(w->panels[2]->text(), amyFile);
    EXPECT_EQ(w->panels[2]->toolTip(), amyFile);
    EXPECT_EQ(w->panels[3]->text(), "打开标志:已经打开");
    const QString note = dialogs.texts().last();
    EXPECT_TRUE(note.contains(bobFile) && note.contains(amyFile)) << note.toStdString();

    // The user's tree: no familiarity node.
    ASSERT_NE(w->TreeView2->node("UserRoot"), nullptr);
    EXPECT_EQ(w->TreeView2->node("UserRoot")->text(0), "用户-amy");
    EXPECT_EQ(w->TreeView2->node("User_Lesson")->text(0), "自定义课程");
    EXPECT_EQ(w->TreeView2->node("User_Lesson_2")->text(0), "第二课");
    EXPECT_EQ(w->TreeView2->node("User_KnowLedge"), nullptr);

    // Choosing the user's own file says nothing more.
    const size_t boxes = dialogs.shown().size();
    open("amy", "pw", amyFile);
    // Only the warning and the file dialog appear, with no note that the paths differ.
    ASSERT_EQ(dialogs.shown().size(), boxes + 2); // the warning and the file dialog
}

// Both files are made old before switching users. Afterwards only amy's has a newer time, and its
// bytes are unchanged. Switching therefore rewrites the previous file even when nothing changed,
// while the new user's file is only read.
TEST_F(VaultWindowTest, OpeningAnotherUserWritesThePreviousFileEvenUnchanged) {
    open("amy", "pw", amyFile);
    const QByteArray before = lexitest::readBytes(amyFile);
    makeOld(amyFile);
    makeOld(bobFile);
    open("bob", "pw2", bobFile);
    EXPECT_EQ(w->myKnowLedge()->UserName(), "bob");
    EXPECT_GT(modified(amyFile).date().year(), 2001) << "amy's file was written";
    EXPECT_EQ(lexitest::readBytes(amyFile), before);
    EXPECT_EQ(modified(bobFile).date().year(), 2001) << "bob's was only read";
    EXPECT_EQ(w->TreeView2->node("UserRoot")->text(0), "用户-bob");
    EXPECT_EQ(w->panels[2]->text(), bobFile);
}

TEST_F(VaultWindowTest, SearchesAlwaysMatchTheStartOfTheText) {
    w->txtEnglish->setText("word1");
    w->cmdSearchEnglishClick();
    QStringList found = columnA(Col::English);
    found.sort();
    // In the fixture library, the prefix word1 matches word1 and word10 through word19, which
    // makes 11.
    EXPECT_EQ(found.size(), 11) << "word1 and word10..word19";
    EXPECT_TRUE(found.contains("word1") && found.contains("word19"));
    EXPECT_EQ(w->labLoadData->text(), "查询英文:11 个词汇");
    // Bare times, no prefixes.
    EXPECT_TRUE(QTime::fromString(w->labStartTime->text(), "hh:mm:ss").isValid());
    EXPECT_TRUE(QTime::fromString(w->labEndTime->text(), "hh:mm:ss").isValid());

    // Letters found only further on in a word do not match.
    w->txtEnglish->setText("ord");
    w->cmdSearchEnglishClick();
    EXPECT_EQ(w->gridAModel->words(), 0);
    EXPECT_EQ(w->labLoadData->text(), "查询英文:0 个词汇");

    w->txtChinese->setText("词4");
    w->cmdSearchChineseClick();
    // The fixture library yields just these two for this prefix. "4" alone matches nothing because
    // it never starts a meaning.
    EXPECT_EQ(columnA(Col::Chinese), QStringList({"词4", "词40"}));
    EXPECT_EQ(w->labLoadData->text(), "查询中文:2 个词汇");
    w->txtChinese->setText("4");
    w->cmdSearchChineseClick();
    EXPECT_EQ(w->gridAModel->words(), 0);

    // An empty search changes nothing.
    w->txtEnglish->setText("   ");
    w->labLoadData->setText("before");
    w->cmdSearchEnglishClick();
    EXPECT_EQ(w->labLoadData->text(), "before");
}

TEST_F(VaultWindowTest, ASystemLessonFillsTheFourColumnGrid) {
    loadSystemLesson(1);
    EXPECT_EQ(w->gridAModel->columnCount(), 4);
    // The grid has 26 rows for 25 words. Row 0 holds no word and rows 1 to 25 hold them, which is
    // why row 3 is word3.
    EXPECT_EQ(w->gridAModel->gridRows(), 26);
    EXPECT_EQ(w->gridAModel->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), "中文");
    EXPECT_TRUE(w->GridA->isColumnHidden(Col::MainIndex));
    EXPECT_EQ(w->gridAModel->cell(3, Col::English), "word3");
    EXPECT_EQ(w->labEnglish->text(), "词库装载完毕");
    EXPECT_EQ(w->labLoadData->text(), "读入课程:25 个词汇");
    EXPECT_EQ(w->GridA->toolTip(), "单词总数=25 读入=25");
    EXPECT_TRUE(w->TreeView1->isEnabled());
    EXPECT_TRUE(w->GridA->isEnabled());
    // Group nodes do nothing.
    w->treeView1NodeClick(w->TreeView1->node("Root_中级"));
    EXPECT_EQ(w->gridAModel->gridRows(), 26);
}

// Opening custom lesson 2 disables the open button and the user tree, and enables save and close
// until the lesson is closed.
TEST_F(VaultWindowTest, CommittedWordsAreInTheFileAtOnceAndClosingWritesItToo) {
    open("amy", "pw", amyFile);
    openLesson(2);
    EXPECT_EQ(w->OpenLessonIndex(), 2);
    EXPECT_FALSE(w->comdOpenLess->isEnabled());
    EXPECT_FALSE(w->TreeView2->isEnabled());
    EXPECT_TRUE(w->comdSave->isEnabled());
    EXPECT_TRUE(w->comdCloseLess->isEnabled());
    loadSystemLesson(1);
    // Rows 4, 9, 2 and 4 add three words, in the order first clicked. The file stays unchanged
    // until the save button commits them.
    for (int row : {4, 9, 2, 4}) // the repeat is ignored
        w->gridADoubleClick(row, Col::English);
    EXPECT_EQ(w->OpenLessonWordCount(), 3);
    EXPECT_TRUE(storedWords(amyFile, 2).empty()) << "double-clicks stay on screen";

    w->comdSaveClick();
    EXPECT_EQ(storedWords(amyFile, 2), (std::vector<int32_t>{4, 9, 2}));
    EXPECT_FALSE(w->myKnowLedge()->bNeedSave());

    // Words double-clicked but not committed are dropped by closing; the file is written.
    w->gridADoubleClick(7, Col::English);
    makeOld(amyFile);
    w->comdCloseLessClick();
    EXPECT_GT(modified(amyFile).date().year(), 2001);
    EXPECT_EQ(storedWords(amyFile, 2), (std::vector<int32_t>{4, 9, 2}));
    EXPECT_EQ(w->OpenLessonIndex(), 0);
    EXPECT_TRUE(w->comdOpenLess->isEnabled());
    EXPECT_FALSE(w->comdSave->isEnabled());
    EXPECT_EQ(w->gridBModel->gridRows(), 2);

    // Reopened, the lesson shows them stored.
    openLesson(2);
    // Row 1 holds the first stored word, so row 2 is word9, the second one.
    EXPECT_EQ(w->gridBModel->cell(2, 2), "word9");
    EXPECT_EQ(w->gridBModel->cell(2, 4), "yes");

    // What Lexipet's next log-in loads.
    cUser catalogue(folder);
    ASSERT_TRUE(catalogue.LoadUserDefine(word + "System.mdb"));
    w->comdCloseLessClick();
    open("bob", "pw2", bobFile); // lets go of amy's file
    const std::shared_ptr<cKnowledge> amy = catalogue.Login("amy", "pw");
    ASSERT_NE(amy, nullptr);
    EXPECT_EQ(amy->KnowLedgeCount(amy->GetLessIDArrInex(2), 0), 3);
}

// A double-click adds a word only when a lesson is open and the cell is a data cell.
TEST_F(VaultWindowTest, DoubleClicksNeedAnOpenLessonAndADataCell) {
    open("amy", "pw", amyFile);
    loadSystemLesson(1);
    w->gridADoubleClick(3, Col::English);
    EXPECT_EQ(w->OpenLessonWordCount(), 0);
    // Opening without a chosen lesson opens nothing and leaves GridB as it was.
    w->comdOpenLessClick();
    EXPECT_EQ(w->OpenLessonIndex(), 0);
    openLesson(1);
    // Row 0, column 0 and row 26 each fall outside rows 1 to 25 or the word columns. None of them
    // adds a word, while the Chinese column of row 3 does.
    for (auto [row, column] : {std::pair{0, 2}, std::pair{3, 0}, std::pair{26, 2}})
        w->gridADoubleClick(row, column);
    EXPECT_EQ(w->OpenLessonWordCount(), 0);
    w->gridADoubleClick(3, Col::Chinese);
    EXPECT_EQ(w->OpenLessonWordCount(), 1);
    EXPECT_EQ(w->gridBModel->cell(1, 2), "word3");
}

// Switching users closes amy's open lesson and drops word 5, which was never committed. The save
// that follows has no lesson, so neither file gains a word.
TEST_F(VaultWindowTest, OpeningAnotherUserClosesTheOpenLesson) {
    open("amy", "pw", amyFile);
    openLesson(2);
    loadSystemLesson(1);
    w->gridADoubleClick(5, Col::English);
    open("bob", "pw2", bobFile);
    EXPECT_EQ(w->OpenLessonIndex(), 0);
    EXPECT_TRUE(w->comdOpenLess->isEnabled());
    EXPECT_TRUE(w->TreeView2->isEnabled());
    w->comdSaveClick(); // nothing open: nothing reaches bob's lesson
    EXPECT_TRUE(storedWords(bobFile, 2).empty());
    EXPECT_TRUE(storedWords(amyFile, 2).empty());
}

TEST_F(VaultWindowTest, AFailedSaveIsReportedAndTheWordsReachTheFileWithTheNextSave) {
    open("amy", "pw", amyFile);
    openLesson(1);
    loadSystemLesson(1);
    w->gridADoubleClick(6, Col::English);
    {
        // While the limit is in scope, writes past 100 bytes fail, so the save fails. The box
        // starts with the failure prefix, bNeedSave stays true and the file still lacks word 6.
        lexitest::FileSizeLimit full(100); // as on a full disk
        w->comdSaveClick();
    }
    EXPECT_TRUE(dialogs.texts().last().startsWith(cKnowledge::kFailurePrefix));
    EXPECT_TRUE(w->myKnowLedge()->bNeedSave());
    EXPECT_TRUE(storedWords(amyFile, 1).empty());

    // The window asks before ending with them unsaved, and stays on No.
    qsizetype before = dialogs.texts().size();
    {
        lexitest::FileSizeLimit full(100);
        dialogs.setNextAnswer(false);
        // Closing retries the save, which fails again. It then asks whether to quit anyway; No
        // keeps the window open and close() returns false.
        EXPECT_FALSE(w->close());
    }
    EXPECT_TRUE(w->isVisible());
    const QStringList atClose = dialogs.texts().mid(before);
    ASSERT_EQ(atClose.size(), 2);
    EXPECT_TRUE(atClose[0].startsWith(cKnowledge::kFailurePrefix)) << "the retry";
    EXPECT_EQ(atClose[1], kQuitAnyway);
    before = dialogs.texts().size();

    // Opening another user saves first: failing, the user stays; working, the word is there.
    {
        lexitest::FileSizeLimit full(100);
        // Opening bob saves amy's file first. With the limit in place the save fails, so amy stays
        // open and her change stays pending. The middle one of the three texts is not checked.
        open("bob", "pw2", bobFile);
    }
    const QStringList atOpen = dialogs.texts().mid(before);
    ASSERT_EQ(atOpen.size(), 3);
    EXPECT_EQ(atOpen[0], kOpenWarning);
    EXPECT_TRUE(atOpen[2].startsWith(cKnowledge::kFailurePrefix)) << atOpen[2].toStdString();
    EXPECT_EQ(w->myKnowLedge()->UserName(), "amy");
    EXPECT_TRUE(w->myKnowLedge()->bNeedSave());
    // Without the limit, closing the lesson writes the pending word 6.
    w->comdCloseLessClick();
    EXPECT_EQ(storedWords(amyFile, 1), std::vector<int32_t>{6});
}

TEST_F(VaultWindowTest, ReopeningTheSameUserKeepsWhatItsSaveWrote) {
    open("amy", "pw", amyFile);
    openLesson(3);
    loadSystemLesson(1);
    w->gridADoubleClick(8, Col::English);
    const qsizetype before = dialogs.texts().size();
    {
        lexitest::FileSizeLimit full(100);
        w->comdSaveClick();
    }
    ASSERT_EQ(dialogs.texts().size(), before + 1);
    EXPECT_TRUE(dialogs.texts().last().startsWith(cKnowledge::kFailurePrefix));
    // Reopening the same user first saves the word the failed save left in memory. The knowledge
    // base loaded afterwards already counts it.
    open("amy", "pw", amyFile); // saves the pending word first
    EXPECT_FALSE(w->myKnowLedge()->bNeedSave());
    EXPECT_EQ(storedWords(amyFile, 3), std::vector<int32_t>{8});
    EXPECT_EQ(w->myKnowLedge()->KnowLedgeCount(w->myKnowLedge()->GetLessIDArrInex(3), 0), 1);
}

TEST_F(VaultWindowTest, AKnowledgeBaseOpenInLexipetIsRefusedNamingItBeforeAnythingElse) {
    lexitest::LockHolder lexipet;
    // The holder, started in another process under the other program's name, keeps amyFile's lock.
    ASSERT_TRUE(lexipet.start(tmp.path(), "Lexipet", amyFile));
    w->txtUser->setText("amy");
    w->txtPass->setText("pw");
    w->comdOpenClick();
    // The refusal is the one box: no reminder, no file dialog before it.
    const QStringList boxes = lexitest::newBoxes(dialogs);
    ASSERT_EQ(boxes.size(), 1) << boxes.join(" | ").toStdString();
    EXPECT_TRUE(boxes[0].contains("背单词乐词仔(Lexipet)")) << boxes[0].toStdString();
    EXPECT_EQ(w->myKnowLedge(), nullptr);
    EXPECT_EQ(w->panels[3]->text(), "打开标志");

    // A Lexipet that died leaves its lock behind; it is taken over.
    lexipet.kill();
    open("amy", "pw", amyFile);
    ASSERT_NE(w->myKnowLedge(), nullptr);
}

TEST_F(VaultWindowTest, AnOpenKnowledgeBaseIsHeldUntilAnotherIsOpened) {
    open("amy", "pw", amyFile);
    {
        lexitest::LockHolder lexipet;
        // While amy is open, this window holds amyFile's lock, so another holder cannot start on
        // it.
        EXPECT_FALSE(lexipet.start(tmp.path(), "Lexipet", amyFile));
    }
    // Opening bob removes amy's lock file and creates bob's, so the other holder can now start on
    // amyFile.
    open("bob", "pw2", bobFile);
    EXPECT_FALSE(lexi::fileExists(lexi::KnowledgeLock::lockFileFor(amyFile)));
    EXPECT_TRUE(lexi::fileExists(lexi::KnowledgeLock::lockFileFor(bobFile)));
    lexitest::LockHolder lexipet;
    EXPECT_TRUE(lexipet.start(tmp.path(), "Lexipet", amyFile));
    // Ending lets go of bob's.
    lexi::endVault();
    EXPECT_FALSE(lexi::fileExists(lexi::KnowledgeLock::lockFileFor(bobFile)));
}

TEST_F(VaultWindowTest, AKnowledgeFileDamagedOrGoneFailsTheLogInWithoutWriting) {
    // Both fail at the log-in, before the reminder and the file dialog.
    const auto openFails = [this](const QString& name, const QString& pass) {
        w->txtUser->setText(name);
        w->txtPass->setText(pass);
        w->comdOpenClick();
    };
    // A file cut to 300 bytes fails the log-in. It keeps its 300 bytes, so a failed log-in writes
    // nothing.
    lexitest::writeBytes(amyFile, lexitest::readBytes(amyFile).left(300)); // cut short
    openFails("amy", "pw");
    EXPECT_TRUE(dialogs.texts().contains("登录失败!"));
    EXPECT_EQ(w->myKnowLedge(), nullptr);
    EXPECT_EQ(lexitest::readBytes(amyFile).size(), 300);
    // A removed file also fails the log-in and is not recreated.
    ASSERT_TRUE(QFile::remove(bobFile));
    openFails("bob", "pw2");
    EXPECT_EQ(dialogs.texts().last(), "登录失败!");
    EXPECT_FALSE(QFile::exists(bobFile)) << "nothing created";
}

TEST_F(VaultWindowTest, AKnowledgeFileDeletedOrDamagedWhileOpenIsWrittenWholeByTheNextSave) {
    open("amy", "pw", amyFile);
    openLesson(1);
    loadSystemLesson(1);
    w->gridADoubleClick(2, Col::English);
    // The file is deleted while it is open, and the save writes it again in full with word 2.
    ASSERT_TRUE(QFile::remove(amyFile));
    w->comdSaveClick();
    EXPECT_EQ(storedWords(amyFile, 1), std::vector<int32_t>{2});
    // Over garbage bytes, the next save writes a whole file holding both words. Its first three
    // bytes are compared with the expected start.
    lexitest::writeBytes(amyFile, "damaged");
    w->gridADoubleClick(3, Col::English);
    w->comdSaveClick();
    EXPECT_EQ(storedWords(amyFile, 1), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(lexitest::readBytes(amyFile).left(3), QByteArray("\xff\xff\x09"));
}

TEST_F(VaultWindowTest, EnterPressesTheButtonOfTheBoxLastTypedIn) {
    // Typing in a box makes that box's button the default, so Enter presses it.
    w->txtPass->setText("x");
    EXPECT_TRUE(w->comdOpen->isDefault());
    w->txtEnglish->setText("w");
    EXPECT_TRUE(w->cmdSearchEnglish->isDefault());
    w->txtChinese->setText("词");
    EXPECT_TRUE(w->cmdSearchChinese->isDefault());
}

// Over the shipped library, Chinese text finds words with the program's starts-with search.
class VaultShippedTest : public VaultTest {
protected:
    void SetUp() override {
        VaultTest::SetUp();
        // The shipped library's files are copied over the fixture's. All seven named files must
        // exist in the shipped Word folder before any copying.
        const QDir shipped(QStringLiteral(LEXI_SHIPPED_LIBRARY) + "/Word");
        const QStringList files = shipped.entryList({"*.zorq"}, QDir::Files);
        // The seven library files (the word forms file may stand beside them).
        for (const char* f : {"Lesson.zorq", "LessonMap.zorq", "wordEnglish.zorq",
                              "wordChinese.zorq", "mIndex.zorq", "eIndex.zorq", "cIndex.zorq"})
            ASSERT_TRUE(files.contains(f)) << f << ": build the word_library target first";
        for (const QString& f : files) {
            QFile::remove(word + f);
            ASSERT_TRUE(QFile::copy(shipped.filePath(f), word + f));
        }
        ASSERT_EQ(start(), lexi::VaultStart::Running);
    }
};

TEST_F(VaultShippedTest, ChineseTextFindsTheWordsWhoseMeaningBeginsWithIt) {
    w->txtChinese->setText("我");
    w->cmdSearchChineseClick();
    EXPECT_TRUE(columnA(Col::English).contains("I"));
    // Each meaning found starts with the searched text, because the search matches from the start
    // of the text.
    for (const QString& meaning : columnA(Col::Chinese))
        EXPECT_TRUE(meaning.startsWith("我")) << meaning.toStdString();
}

} // namespace

TEST_F(VaultWindowTest, EveryControlALearnerUsesHasAnAccessibleName) {
    // unnamedControls lists the controls without an accessible name, and the list must be empty.
    EXPECT_EQ(lexitest::unnamedControls(w), QStringList());
}
