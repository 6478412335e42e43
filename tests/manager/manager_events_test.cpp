// The knowledge manager driven through real mouse and key events on its widgets: tree items,
// the search boxes' Enter, GridA's double-clicks and right clicks, the buttons, the close label.
#include "manager_fixture.h"

#include "tests/support/real_events.h"
#include "widgets/popup_menu.h"

#include <QAction>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>

namespace {

using Col = lexi::WordListModel::Column;

class ManagerEventsTest : public ManagerTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ManagerTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(lexitest::showExposed(w));
    }
    void TearDown() override {
        cPopupMenu::setChooser({});
        ManagerTest::TearDown();
    }
    void clickTab(int index) {
        QTabBar* bar = w->SSTab1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
        ASSERT_EQ(w->SSTab1->currentIndex(), index);
    }
    QModelIndex cellA(int gridRow, int column) const {
        return w->gridAModel->index(gridRow - 1, column);
    }
    int count(int english) { return knowledge().FindIKnowReturnValue(english, 0).lCount; }
};

} // namespace

TEST_F(ManagerEventsTest, ALessonFromTheTreeWordsDoubleClickedIntoACustomLessonAndSaved) {
    // The system lesson "复习" (words 7, 3, 5) from its tree item.
    clickTab(0);
    lexitest::clickItem(w->TreeView1, w->TreeView1->node("Less_4"));
    ASSERT_EQ(columnA(Col::English), (QStringList{"word7", "word3", "word5"}));

    // The custom lesson "第二课" chosen by its item and opened by its button.
    clickTab(2);
    lexitest::clickItem(w->TreeView2, w->TreeView2->node("User_Lesson_2"));
    EXPECT_EQ(w->txtLesson->text(), "第二课");
    QTest::mouseClick(w->comdOpenLess, Qt::LeftButton);
    ASSERT_EQ(w->OpenLessonIndex(), 2);

    // Double-clicks on the second and third rows; the fixed number column takes none.
    lexitest::doubleClickCell(w->GridA, cellA(2, Col::English));
    lexitest::doubleClickCell(w->GridA, cellA(3, Col::Chinese));
    lexitest::doubleClickCell(w->GridA, cellA(1, Col::Number));
    EXPECT_EQ(rowB(1), (QStringList{"", "3", "word3", "词3", ""}));
    EXPECT_EQ(rowB(2), (QStringList{"", "5", "word5", "词5", ""}));
    EXPECT_EQ(w->OpenLessonWordCount(), 2);

    // "保存课程" commits them, "保存知识库" writes the file.
    QTest::mouseClick(w->comdSave, Qt::LeftButton);
    EXPECT_EQ(knowledge().KnowLedgeCount(knowledge().GetLessIDArrInex(2), 0), 2);
    QTest::mouseClick(w->comdSaveThis, Qt::LeftButton);
    EXPECT_EQ(lexitest::newBoxes(dialogs), QStringList{"用户知识库保存完毕!"});
    cKnowledge saved;
    ASSERT_TRUE(saved.LoadUserFile(knowledgeFile));
    const int32_t index = saved.GetLessIDArrInex(2);
    ASSERT_EQ(saved.KnowLedgeCount(index, 0), 2);
    EXPECT_EQ(saved.KnowLedgeData(index, 1, 0), 3);
    EXPECT_EQ(saved.KnowLedgeData(index, 2, 0), 5);

    // The close label ends the window.
    QTest::mouseClick(w->labClose, Qt::LeftButton);
    lexitest::flushDeletes();
    EXPECT_EQ(frmKnowLedge::loaded(), nullptr);
}

TEST_F(ManagerEventsTest, EnterSearchesAndARightClickOnARowStepsThatWordsFamiliarity) {
    clickTab(1);
    lexitest::typeInto(w->txtEnglish, "word3");
    QTest::keyClick(w->txtEnglish, Qt::Key_Return);
    // Starts-with (the window's first mode): word3 and word30..word39.
    ASSERT_EQ(w->gridAModel->words(), 11);
    lexitest::typeInto(w->txtChinese, "词4");
    QTest::keyClick(w->txtChinese, Qt::Key_Return);
    ASSERT_EQ(columnA(Col::Chinese), (QStringList{"词4", "词40"}));

    QStringList entries;
    cPopupMenu::setChooser([&](QMenu& menu, const QPoint&) -> QAction* {
        entries.clear();
        for (QAction* a : menu.actions())
            entries << a->text();
        return menu.actions()[0]; // 当前单词熟悉度 加 50
    });
    // The right click makes its row current and opens the menu there; a left click opens none.
    lexitest::clickCell(w->GridA, cellA(2, Col::English), Qt::RightButton);
    EXPECT_EQ(entries.value(0), "当前单词熟悉度 加 50 (&1)");
    EXPECT_EQ(count(40), 50);
    EXPECT_EQ(count(4), 0);
    entries.clear();
    lexitest::clickCell(w->GridA, cellA(1, Col::English));
    EXPECT_TRUE(entries.isEmpty());
    lexitest::clickCell(w->GridA, cellA(1, Col::Chinese), Qt::RightButton);
    EXPECT_EQ(count(4), 50);
    EXPECT_EQ(count(40), 50);
    EXPECT_EQ(knowledge().IKnowCount(), 2);
}

TEST_F(ManagerEventsTest, AFamiliarityStepShowsAtOnceAndCtrlZTakesItBack) {
    clickTab(1);
    lexitest::typeInto(w->txtEnglish, "word3");
    QTest::keyClick(w->txtEnglish, Qt::Key_Return);
    const int row = rowOf("word35");
    ASSERT_GT(row, 0);
    knowledge().AddIKnow(35, 0, 20);
    cPopupMenu::setChooser([](QMenu& menu, const QPoint&) -> QAction* {
        for (QAction* a : menu.actions())
            if (a->text().startsWith("当前单词熟悉度 减 10"))
                return a;
        return nullptr;
    });
    lexitest::clickCell(w->GridA, cellA(row, Col::English), Qt::RightButton);
    ASSERT_EQ(count(35), 10);
    // On screen without another click: the familiarity list with the word's row current.
    EXPECT_EQ(w->GridBMode, frmKnowLedge::GridBFamiliarity);
    EXPECT_EQ(rowB(w->GridB->currentIndex().row() + 1), (QStringList{"1", "35", "word35", "10"}));
    EXPECT_EQ(w->labLoadData->text(), "word35 的熟悉程度: 20 → 10");

    // Ctrl+Z where the learner just clicked takes it back; in a search box it undoes typing.
    QTest::keyClick(w->GridA, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(count(35), 20);
    EXPECT_EQ(rowB(1), (QStringList{"1", "35", "word35", "20"}));
    lexitest::clickCell(w->GridA, cellA(row, Col::English), Qt::RightButton);
    lexitest::typeInto(w->txtEnglish, "word");
    QTest::keyClick(w->txtEnglish, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(count(35), 10);
    EXPECT_TRUE(w->canUndoIKnow());
}

TEST_F(ManagerEventsTest, SavingTheLessonShowsItsCountAndStoredWordsAtOnce) {
    clickTab(0);
    lexitest::clickItem(w->TreeView1, w->TreeView1->node("Less_4")); // word7, word3, word5
    clickTab(2);
    lexitest::clickItem(w->TreeView2, w->TreeView2->node("User_Lesson_2"));
    QTest::mouseClick(w->comdOpenLess, Qt::LeftButton);
    ASSERT_EQ(w->labEnglish->text(), "用户自定义课程: 个数:0");
    lexitest::doubleClickCell(w->GridA, cellA(1, Col::English));
    lexitest::doubleClickCell(w->GridA, cellA(3, Col::English));
    EXPECT_EQ(rowB(1), (QStringList{"", "7", "word7", "词7", ""}));

    QTest::mouseClick(w->comdSave, Qt::LeftButton);
    EXPECT_EQ(w->labEnglish->text(), "用户自定义课程: 个数:2");
    EXPECT_EQ(rowB(1), (QStringList{"1", "7", "word7", "词7", "yes"}));
    EXPECT_EQ(rowB(2), (QStringList{"2", "5", "word5", "词5", "yes"}));
    EXPECT_EQ(w->labLoadData->text(), "课程已保存: 2 个单词");

    // A word added after the save waits unnumbered below the stored ones until the next.
    lexitest::doubleClickCell(w->GridA, cellA(2, Col::English));
    EXPECT_EQ(rowB(3), (QStringList{"", "3", "word3", "词3", ""}));
    QTest::mouseClick(w->comdSave, Qt::LeftButton);
    EXPECT_EQ(rowB(3), (QStringList{"3", "3", "word3", "词3", "yes"}));
    EXPECT_EQ(w->labEnglish->text(), "用户自定义课程: 个数:3");
}
