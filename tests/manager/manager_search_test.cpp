// The knowledge manager's opening, system lessons and searches.
#include "manager_fixture.h"

#include <QTabWidget>
#include <QTest>

// At load the mode box sits on index 1 with its explanation in labAction, GridB starts in
// GridBNothing, and the user tree shows the fixture's account under UserRoot.
TEST_F(ManagerTest, OpensWithStartsWithMatchingAndItsExplanation) {
    EXPECT_EQ(w->combFindAction->currentIndex(), 1);
    EXPECT_EQ(w->combFindAction->currentText(), "左边相等");
    EXPECT_TRUE(w->labAction->text().startsWith("左边相等 就是指目标内容左边N个字"));
    EXPECT_EQ(w->GridBMode, frmKnowLedge::GridBNothing);
    EXPECT_EQ(w->TreeView2->node("UserRoot")->text(0), "用户-amy");
    EXPECT_EQ(w->TreeView2->node("User_KnowLedge")->text(0), "单词熟悉程度管理");
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w->size(), QSize(797, 461));

    // The handler is called directly after the index change, so the label shows what
    // combFindActionClick builds from the current index; index 2 gives the '包括' text.
    w->combFindAction->setCurrentIndex(2);
    w->combFindActionClick();
    EXPECT_TRUE(w->labAction->text().startsWith("包括     就是指"));

    // The modes as the learner reads them, spelt right.
    QStringList modes;
    // The items are read in index order, so the expected list fixes which mode each number 0 to 3
    // means, the same numbers that search() and matchModeText take.
    for (int i = 0; i < w->combFindAction->count(); ++i)
        modes << w->combFindAction->itemText(i);
    EXPECT_EQ(modes, (QStringList{"精确匹配", "左边相等", "包括", "右边相等"}));
    // matchModeText is static and indexed like the box, so explanations are checked without
    // changing the selection.
    EXPECT_TRUE(frmKnowLedge::matchModeText(0).contains("你将找不到 [I]"));
    EXPECT_TRUE(frmKnowLedge::matchModeText(3).contains("词性标注"));

    // Every opening starts again at "左边相等".
    frmKnowLedge::unload();
    lexitest::flushDeletes();
    w = frmKnowLedge::load();
    EXPECT_EQ(w->combFindAction->currentIndex(), 1);
}

TEST_F(ManagerTest, OpeningForAMissingKnowledgeFileSaysSoAndFails) {
    // A missing knowledge file makes OpenUser return false after exactly one message box, which
    // the fixture's dialogs recorder captures instead of showing.
    EXPECT_FALSE(w->OpenUser(word + "/nobodyLibrary.know", lexi::app().knowledge));
    EXPECT_EQ(dialogs.texts(), QStringList{"用户知识库未找到!"});
}

TEST_F(ManagerTest, SystemLessonClickLoadsTheLessonWithItsStatusTexts) {
    loadSystemLesson(1);
    // Grid rows count a header row plus one per word, so 25 words give 26 rows, and the tooltip
    // reports both the total and the read count as 25.
    EXPECT_EQ(w->gridAModel->gridRows(), 26);
    EXPECT_EQ(w->GridA->toolTip(), "单词总数=25 读入=25");
    EXPECT_EQ(w->labLoadData->text(), "系统词库装载完毕");
    EXPECT_EQ(w->labEnglish->text(), "系统词库装载完毕");
    EXPECT_TRUE(w->labStartTime->text().startsWith("开始时间:"));
    EXPECT_TRUE(w->labEndTime->text().startsWith("结束时间:"));
    EXPECT_TRUE(w->TreeView1->isEnabled());
    EXPECT_TRUE(w->GridA->isEnabled());
    // Row 25 is the last word, and its numbers all equal 25, so column 0 and the hidden columns 1,
    // 4 and 5 all read '25'.
    EXPECT_EQ(w->gridAModel->cell(25, 0), "25");
    EXPECT_EQ(w->gridAModel->cell(25, 1), "25");
    EXPECT_EQ(w->gridAModel->cell(25, 2), "word25");
    EXPECT_EQ(w->gridAModel->cell(25, 3), "词25");
    EXPECT_EQ(w->gridAModel->cell(25, 4), "25");
    EXPECT_EQ(w->gridAModel->cell(25, 5), "25");
    // The English and Chinese numbers and the main number are there but hidden.
    for (int c : {1, 4, 5})
        EXPECT_TRUE(w->GridA->isColumnHidden(c)) << c;

    // GetCurLessWordList replaces the grid with lesson 4's words in lesson order, not sorted:
    // word7, word3, word5.
    w->GetCurLessWordList(4);
    EXPECT_EQ(columnA(2), (QStringList{"word7", "word3", "word5"}));
    EXPECT_EQ(w->labLoadData->text(), "读入课程:3 个词汇");

    // The root and the groups do nothing.
    for (const char* key : {"Root", "Root_初级"}) {
        // Clicking the root or a group node must leave lesson 4's three words in place.
        w->treeView1NodeClick(w->TreeView1->node(key));
        EXPECT_EQ(w->gridAModel->words(), 3) << key;
    }
}

// Each case runs one search and checks the English column, the count label and the tooltip.
// Results come in word-number order, and the lists imply that the library's words stop at word40:
// starts-with '词4' gives only word4 and word40, and ends-with '5' gives word5 to word35.
TEST_F(ManagerTest, SearchesFindByEachMatchMode) {
    struct Case {
        bool english;
        int mode;
        QString text;
        QStringList found;
    };
    const Case cases[] = {
        {true, 0, "word1", {"word1"}},
        {true,
         1,
         "word1",
         {"word1", "word10", "word11", "word12", "word13", "word14", "word15", "word16", "word17",
          "word18", "word19"}},
        {true,
         2,
         "rd3",
         {"word3", "word30", "word31", "word32", "word33", "word34", "word35", "word36", "word37",
          "word38", "word39"}},
        {true, 3, "5", {"word5", "word15", "word25", "word35"}},
        {false, 0, "词4", {"word4"}},
        {false, 1, "词4", {"word4", "word40"}},
        {false, 3, "7", {"word7", "word17", "word27", "word37"}},
    };
    for (const Case& c : cases) {
        search(c.english, c.mode, c.text);
        QStringList found = columnA(2);
        EXPECT_EQ(found, c.found) << c.mode << " " << c.text.toStdString();
        // The label prefix follows the search kind, and the count is the expected list's size, for
        // example 11 for starts-with 'word1'.
        EXPECT_EQ(w->labLoadData->text(), (c.english ? "查询英文:" : "查询中文:") +
                                              QString::number(c.found.size()) + " 个词汇");
        EXPECT_EQ(w->GridA->toolTip(), QString("单词总数=%1 读入=%1").arg(c.found.size()));
        EXPECT_TRUE(w->labEndTime->text().startsWith("结束时间:"));
    }
}

TEST_F(ManagerTest, ASearchWithoutResultShowsTheHeaderOnlyAndAnEmptyOneDoesNothing) {
    search(true, 1, "zebra");
    // With no match only the header row remains, and both counts read 0.
    EXPECT_EQ(w->gridAModel->gridRows(), 1);
    EXPECT_EQ(w->labLoadData->text(), "查询英文:0 个词汇");
    EXPECT_EQ(w->GridA->toolTip(), "单词总数=0 读入=0");
    search(false, 2, "猫");
    EXPECT_EQ(w->labLoadData->text(), "查询中文:0 个词汇");

    loadSystemLesson(2);
    const QString before = w->labLoadData->text();
    // Blank or whitespace-only text runs no search, so lesson 2's five words and its label stay as
    // loaded.
    search(true, 1, "   ");
    search(false, 1, "");
    EXPECT_EQ(w->gridAModel->words(), 5);
    EXPECT_EQ(w->labLoadData->text(), before);
}

TEST_F(ManagerTest, EnterInASearchBoxRunsThatBoxsSearch) {
    w->activateWindow();
    w->SSTab1->setCurrentIndex(1);
    w->txtChinese->setFocus();
    // insert puts the Chinese text in directly; keyClicks is used further down only for ASCII.
    w->txtChinese->insert("词3"); // typed (QTest types ASCII only)
    // Focus in the Chinese box makes its search button the default, so Return runs the Chinese
    // search: starts-with '词3' finds word3 and word30 to word39, 11 words.
    EXPECT_TRUE(w->cmdSearchChinese->isDefault());
    QTest::keyClick(w->txtChinese, Qt::Key_Return);
    EXPECT_EQ(w->labLoadData->text(), "查询中文:11 个词汇");

    w->txtEnglish->setFocus();
    QTest::keyClicks(w->txtEnglish, "word2");
    // Moving focus moves the default button to the English search, and 'word2' then finds word2
    // and word20 to word29.
    EXPECT_TRUE(w->cmdSearchEnglish->isDefault());
    EXPECT_FALSE(w->cmdSearchChinese->isDefault());
    QTest::keyClick(w->txtEnglish, Qt::Key_Return);
    EXPECT_EQ(w->labLoadData->text(), "查询英文:11 个词汇");
}

TEST_F(ManagerTest, EachTabEnablesItsOwnGroupOfControlsOnly) {
    // Before the first tab click everything is enabled.
    EXPECT_TRUE(w->TreeView1->isEnabled());
    EXPECT_TRUE(w->txtEnglish->isEnabled());
    EXPECT_TRUE(w->comdOpenLess->isEnabled());
    // Row g lists the controls that tab g must enable and every other tab must disable; tab 0 has
    // one control, given twice to fill its row.
    const QWidget* groups[3][2] = {{w->TreeView1, w->TreeView1},
                                   {w->txtEnglish, w->combFindAction},
                                   {w->txtPass, w->comdOpenLess}};
    for (int tab = 0; tab < 3; ++tab) {
        w->tabClick(tab);
        for (int g = 0; g < 3; ++g)
            for (const QWidget* control : groups[g])
                EXPECT_EQ(control->isEnabled(), g == tab) << tab << " " << g;
    }
    // An index with no tab is ignored, so tab 2's controls stay enabled.
    w->tabClick(7); // changes nothing
    EXPECT_TRUE(w->txtPass->isEnabled());
}

TEST_F(ManagerTest, ATabChangedWithoutAClickStillSetsItsControls) {
    // Ctrl+Tab (and the wheel, and code) change the current tab without a tab-bar click.
    w->SSTab1->setFocus();
    // Ctrl+Tab moves from tab 0 to tab 1 through the tab widget itself, so the control states must
    // follow any change of the current tab, not only tabClick.
    QTest::keyClick(w->SSTab1, Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(w->SSTab1->currentIndex(), 1);
    EXPECT_FALSE(w->TreeView1->isEnabled());
    EXPECT_TRUE(w->txtEnglish->isEnabled());
    EXPECT_FALSE(w->txtPass->isEnabled());
    w->SSTab1->setCurrentIndex(2);
    EXPECT_FALSE(w->txtEnglish->isEnabled());
    EXPECT_TRUE(w->txtPass->isEnabled());
    EXPECT_TRUE(w->comdOpenLess->isEnabled());
}

TEST_F(ManagerTest, EveryControlALearnerUsesHasAnAccessibleName) {
    // unnamedControls lists the window's controls that lack an accessible name, and that list must
    // be empty.
    EXPECT_EQ(lexitest::unnamedControls(w), QStringList());
}
