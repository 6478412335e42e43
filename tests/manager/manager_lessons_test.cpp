// Custom lessons in the knowledge manager: the lesson state machine and the three stages of a
// word addition (on screen, in memory, in the file).
#include "manager_fixture.h"

#include <QTest>

namespace {

const QStringList kLessonHeaders{"编号", "索引", "英文", "中文", "已存"};
// Asked before a lesson with added words not yet committed is closed.
const QString kUncommitted = "当前课程中新增加的单词还没有保存到课程中,要保存吗?";

} // namespace

TEST_F(ManagerTest, ALessonGoesThroughOpenAddCommitCloseAndReopen) {
    search(true, 1, "word1"); // word1, word10 .. word19
    chooseLesson("2");
    EXPECT_EQ(w->txtLesson->text(), "第二课");
    w->comdOpenLessClick();
    EXPECT_EQ(w->GridBMode, frmKnowLedge::GridBLesson);
    EXPECT_EQ(w->OpenLessonIndex(), 2);
    EXPECT_EQ(w->gridBModel->headers(), kLessonHeaders);
    EXPECT_EQ(w->gridBModel->gridRows(), 2); // header and one empty row
    EXPECT_EQ(w->labEnglish->text(), "用户自定义课程: 个数:0");
    EXPECT_EQ(w->labLoadData->text(), "自定义课程读入完毕.");
    EXPECT_FALSE(w->comdOpenLess->isEnabled());
    EXPECT_FALSE(w->TreeView2->isEnabled());
    EXPECT_FALSE(w->comdAddLess->isEnabled());
    EXPECT_TRUE(w->comdSave->isEnabled());
    EXPECT_TRUE(w->comdCloseLess->isEnabled());

    // Three different words, then the first again, which changes nothing; the fixed column
    // does not take a double-click.
    for (const char* english : {"word12", "word1", "word15", "word12"})
        w->gridADoubleClick(rowOf(english), 2);
    w->gridADoubleClick(rowOf("word17"), 0);
    EXPECT_EQ(w->OpenLessonWordCount(), 3);
    EXPECT_EQ(w->gridBModel->gridRows(), 5);
    EXPECT_EQ(rowB(1), (QStringList{"", "12", "word12", "词12", ""}));
    EXPECT_EQ(rowB(2), (QStringList{"", "1", "word1", "词1", ""}));
    EXPECT_EQ(rowB(3), (QStringList{"", "15", "word15", "词15", ""}));
    EXPECT_EQ(rowB(4), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(knowledge().KnowLedgeCount(2, 0), 0); // on screen only

    w->comdSaveClick();
    EXPECT_EQ(knowledge().KnowLedgeCount(2, 0), 3);
    EXPECT_TRUE(knowledge().bNeedSave());
    EXPECT_TRUE(dialogs.texts().isEmpty()); // "保存课程" shows nothing

    w->comdCloseLessClick();
    EXPECT_EQ(w->OpenLessonIndex(), 0);
    EXPECT_EQ(w->gridBModel->gridRows(), 2);
    EXPECT_TRUE(w->comdOpenLess->isEnabled());
    EXPECT_TRUE(w->TreeView2->isEnabled());
    EXPECT_FALSE(w->comdSave->isEnabled());
    EXPECT_FALSE(w->comdCloseLess->isEnabled());
    w->gridADoubleClick(rowOf("word17"), 2); // no lesson open: no effect
    EXPECT_EQ(w->gridBModel->gridRows(), 2);

    w->comdOpenLessClick();
    EXPECT_EQ(w->labEnglish->text(), "用户自定义课程: 个数:3");
    EXPECT_EQ(w->gridBModel->gridRows(), 4);
    EXPECT_EQ(rowB(1), (QStringList{"1", "12", "word12", "词12", "yes"}));
    EXPECT_EQ(rowB(2), (QStringList{"2", "1", "word1", "词1", "yes"}));
    EXPECT_EQ(rowB(3), (QStringList{"3", "15", "word15", "词15", "yes"}));

    // Added but not committed: closing asks; No drops the word.
    w->gridADoubleClick(rowOf("word18"), 3);
    EXPECT_EQ(w->gridBModel->gridRows(), 6);
    dialogs.setNextAnswer(false);
    w->comdCloseLessClick();
    EXPECT_EQ(dialogs.texts(), QStringList{kUncommitted});
    w->comdOpenLessClick();
    EXPECT_EQ(w->gridBModel->gridRows(), 4);
    EXPECT_EQ(knowledge().KnowLedgeCount(2, 0), 3);
    // Closing with nothing left to commit asks nothing.
    w->comdCloseLessClick();
    EXPECT_EQ(dialogs.texts().size(), 1);
}

TEST_F(ManagerTest, OpeningWithoutAChosenLessonOpensNothingButStillReports) {
    w->comdOpenLessClick();
    EXPECT_EQ(w->OpenLessonIndex(), 0);
    EXPECT_EQ(w->GridBMode, frmKnowLedge::GridBNothing);
    EXPECT_TRUE(w->comdOpenLess->isEnabled());
    EXPECT_EQ(w->labLoadData->text(), "自定义课程读入完毕.");
    EXPECT_EQ(w->labEnglish->text(), "用户自定义课程:");
    EXPECT_TRUE(w->labEndTime->text().startsWith("结束时间:"));
    // A lesson id the knowledge base lacks.
    w->txtLesson->setText("第九课");
    w->txtLesson->setProperty("tag", 9);
    w->comdOpenLessClick();
    EXPECT_EQ(w->OpenLessonIndex(), 0);
    // Closing with nothing open does nothing.
    w->comdCloseLessClick();
    EXPECT_TRUE(w->comdOpenLess->isEnabled());
}

TEST_F(ManagerTest, SwitchingTabsKeepsOpenLessonClosableByItsButtons) {
    chooseLesson("1");
    w->comdOpenLessClick();
    w->tabClick(1);
    w->tabClick(2);
    EXPECT_FALSE(w->comdOpenLess->isEnabled());
    w->comdCloseLessClick();
    EXPECT_EQ(w->OpenLessonIndex(), 0);
    EXPECT_TRUE(w->comdOpenLess->isEnabled());
}

TEST_F(ManagerTest, AnAllWordsStepKeepsTheLessonsAddedWordsAndTheLessonComesBack) {
    search(true, 1, "word2"); // word2, word20 .. word29
    chooseLesson("3");
    w->comdOpenLessClick();
    w->gridADoubleClick(rowOf("word21"), 2);
    // An "all words" step shows the familiarity list, whose column 1 holds English numbers.
    w->ApplyIKnowToList(10, false);
    EXPECT_EQ(w->GridBMode, frmKnowLedge::GridBFamiliarity);
    EXPECT_EQ(w->OpenLessonIndex(), 3);
    EXPECT_TRUE(w->comdSave->isEnabled());
    EXPECT_FALSE(w->comdOpenLess->isEnabled());
    EXPECT_TRUE(w->comdCloseLess->isEnabled());

    // "保存课程" shows the lesson again and commits the added word, not a familiarity number.
    w->comdSaveClick();
    EXPECT_EQ(w->GridBMode, frmKnowLedge::GridBLesson);
    EXPECT_EQ(rowB(1), (QStringList{"1", "21", "word21", "词21", "yes"}));
    EXPECT_EQ(w->labEnglish->text(), "用户自定义课程: 个数:1");
    ASSERT_EQ(knowledge().KnowLedgeCount(3, 0), 1);
    EXPECT_EQ(knowledge().KnowLedgeData(3, 1, 0), 21);

    // After another step a double-click brings the lesson back and adds below what was there.
    w->ApplyIKnowToList(10, false);
    w->gridADoubleClick(rowOf("word22"), 2);
    EXPECT_EQ(w->GridBMode, frmKnowLedge::GridBLesson);
    EXPECT_EQ(rowB(1), (QStringList{"1", "21", "word21", "词21", "yes"}));
    EXPECT_EQ(rowB(2), (QStringList{"", "22", "word22", "词22", ""}));
    EXPECT_EQ(w->OpenLessonWordCount(), 2);

    // Closing the lesson from the familiarity list with word22 not committed asks; Yes keeps it.
    w->ApplyIKnowToList(10, false);
    dialogs.setNextAnswer(true);
    const int shown = int(dialogs.texts().size());
    w->comdCloseLessClick();
    EXPECT_EQ(dialogs.texts().mid(shown), QStringList{kUncommitted});
    EXPECT_EQ(w->OpenLessonIndex(), 0);
    ASSERT_EQ(knowledge().KnowLedgeCount(3, 0), 2);
    EXPECT_EQ(knowledge().KnowLedgeData(3, 2, 0), 22);
}

TEST_F(ManagerTest, ClosingTheWindowWithUncommittedWordsAsks) {
    search(true, 1, "word3");
    for (bool keep : {false, true}) {
        chooseLesson("1");
        w->comdOpenLessClick();
        w->gridADoubleClick(rowOf("word31"), 2);
        dialogs.setNextAnswer(keep);
        const int shown = int(dialogs.texts().size());
        w->comdNoSaveExitClick();
        EXPECT_EQ(dialogs.texts().mid(shown), QStringList{kUncommitted});
        EXPECT_EQ(knowledge().KnowLedgeCount(1, 0), keep ? 1 : 0) << keep;
        // Opened afresh, as the study window does.
        lexitest::flushDeletes();
        w = frmKnowLedge::load();
        ASSERT_TRUE(w->OpenUser(knowledgeFile, lexi::app().knowledge));
        w->show();
        search(true, 1, "word3");
    }
    // Nothing added: no question.
    const int shown = int(dialogs.texts().size());
    w->labCloseClick();
    EXPECT_EQ(dialogs.texts().size(), shown);
}

TEST_F(ManagerTest, EscapeInASearchBoxKeepsTheWindowAndItsWords) {
    chooseLesson("1");
    w->comdOpenLessClick();
    search(true, 1, "word1");
    w->gridADoubleClick(rowOf("word12"), 2);
    w->activateWindow();
    for (QLineEdit* box : {w->txtEnglish, w->txtChinese}) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(frmKnowLedge::loaded(), w);
    }
    EXPECT_EQ(w->OpenLessonWordCount(), 1);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}
