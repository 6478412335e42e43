// The familiarity list and the familiarity menu on GridA.
#include "manager_fixture.h"

#include "widgets/popup_menu.h"

#include <QAction>
#include <QMenu>

namespace {

class FamiliarityTest : public ManagerTest {
protected:
    void TearDown() override {
        cPopupMenu::setChooser({});
        ManagerTest::TearDown();
    }
    // Chooses the menu entry at position (1-based; 0 dismisses) and records the entries shown.
    void choose(int position) {
        cPopupMenu::setChooser([this, position](QMenu& menu, const QPoint&) -> QAction* {
            entries.clear();
            for (QAction* a : menu.actions())
                entries << (a->isSeparator() ? "-" : a->text());
            return position > 0 ? menu.actions()[position - 1] : nullptr;
        });
    }
    int count(int english) { return knowledge().FindIKnowReturnValue(english, 0).lCount; }
    QStringList entries;
};

} // namespace

TEST_F(FamiliarityTest, TheMenuHasThirteenEntriesAndOpensOnlyOverListedWords) {
    choose(0);
    w->gridAMouseUp(Qt::RightButton); // empty grid: no menu
    EXPECT_TRUE(entries.isEmpty());
    loadSystemLesson(2);
    w->gridAMouseUp(Qt::LeftButton);
    EXPECT_TRUE(entries.isEmpty());
    w->gridAMouseUp(Qt::RightButton);
    EXPECT_EQ(entries, (QStringList{"所有单词熟悉度 +50 (&1)", "所有单词熟悉度 +10 (&2)",
                                    "所有单词熟悉度为 0 (&3)", "-", "当前单词熟悉度为 0 (&4)",
                                    "当前单词熟悉度为 +50 (&5)", "当前单词熟悉度为 +10 (&6)", "-",
                                    "所有单词熟悉度 -50 (&7)", "所有单词熟悉度 -10 (&8)", "-",
                                    "当前单词熟悉度为 -50 (&9)", "当前单词熟悉度为 -10 (&A)"}));
    EXPECT_FALSE(knowledge().bNeedSave());
}

TEST_F(FamiliarityTest, AllWordStepsAskFirstAndShowTheRefreshedList) {
    search(true, 1, "word1"); // word1, word10 .. word19: 11 words
    knowledge().AddIKnow(12, 0, 5);
    knowledge().AddIKnow(33, 0, 7); // not listed, left alone
    dialogs.setNextAnswer(false);
    choose(2);
    w->InitMenu();
    EXPECT_EQ(dialogs.texts(), QStringList{"你要将当前列表中所有的单词的熟悉程序 +10吗?"});
    EXPECT_EQ(count(1), 0);
    EXPECT_EQ(knowledge().IKnowCount(), 2);

    dialogs.setNextAnswer(true);
    w->InitMenu();
    EXPECT_EQ(dialogs.texts().last(), "熟悉程度设置完毕!");
    EXPECT_EQ(count(1), 10);
    EXPECT_EQ(count(12), 15);
    EXPECT_EQ(count(19), 10);
    EXPECT_EQ(count(33), 7);
    EXPECT_EQ(knowledge().IKnowCount(), 12); // records made for the 10 new words

    EXPECT_EQ(w->GridBMode, frmKnowLedge::GridBFamiliarity);
    EXPECT_EQ(w->gridBModel->headers(), (QStringList{"编号", "索引", "英文", "熟悉程度"}));
    EXPECT_EQ(w->labEnglish->text(), "单词熟悉程度: 个数:12");
    EXPECT_EQ(w->labLoadData->text(), "单词熟悉程序数据读入完毕");
    EXPECT_EQ(w->gridBModel->gridRows(), 14); // 12 records and one empty row
    EXPECT_EQ(rowB(1), (QStringList{"1", "12", "word12", "15"}));
    EXPECT_EQ(rowB(2), (QStringList{"2", "33", "word33", "7"}));
    EXPECT_EQ(rowB(3), (QStringList{"3", "1", "word1", "10"}));
    EXPECT_EQ(rowB(13), (QStringList{"", "", "", ""}));

    // Clearing, then -50 on zero counts: never below 0.
    const qsizetype before = dialogs.texts().size();
    dialogs.setNextAnswer(true);
    choose(3);
    w->InitMenu();
    EXPECT_EQ(count(12), 0);
    dialogs.setNextAnswer(true);
    choose(9);
    w->InitMenu();
    EXPECT_EQ(count(12), 0);
    EXPECT_EQ(
        dialogs.texts().mid(before),
        (QStringList{"你要将当前列表中所有的单词的熟悉程序设置为 0 吗?", "熟悉程度设置完毕!",
                     "你要将当前列表中所有的单词的熟悉程序设置为 -50 吗?", "熟悉程度设置完毕!"}));
    EXPECT_EQ(dialogs.unanswered(), 0);
}

TEST_F(FamiliarityTest, SingleWordStepsChangeTheCurrentWordOnly) {
    search(true, 0, "word30");
    knowledge().AddIKnow(30, 0, 30);
    choose(12); // -50
    w->InitMenu();
    EXPECT_EQ(count(30), 0);
    EXPECT_TRUE(dialogs.texts().isEmpty()); // no question, no report

    loadSystemLesson(4); // word7, word3, word5
    w->GridA->setCurrentIndex(w->gridAModel->index(1, 2));
    EXPECT_EQ(w->gridACurrentRow(), 2);
    const std::pair<int, int> steps[] = {{7, 10}, {6, 60}, {13, 50}, {5, 0}};
    for (const auto& [position, expected] : steps) {
        choose(position);
        w->InitMenu();
        EXPECT_EQ(count(3), expected) << position;
    }
    EXPECT_EQ(count(7), 0);
    EXPECT_EQ(knowledge().FindIKnow(7, 0), -1);
    // Separators and dismissing do nothing.
    for (int position : {4, 8, 11, 0}) {
        choose(position);
        w->InitMenu();
    }
    EXPECT_EQ(knowledge().IKnowCount(), 2);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(FamiliarityTest, CountsStayWithinTheirSixteenBits) {
    search(true, 0, "word9");
    knowledge().AddIKnow(9, 0, 32740);
    choose(6); // +50
    w->InitMenu();
    EXPECT_EQ(count(9), 32767);
    dialogs.setNextAnswer(true);
    choose(1); // all +50
    w->InitMenu();
    EXPECT_EQ(dialogs.texts(),
              (QStringList{"你要将当前列表中所有的单词的熟悉程序 +50吗?", "熟悉程度设置完毕!"}));
    EXPECT_EQ(count(9), 32767);
    EXPECT_EQ(rowB(1), (QStringList{"1", "9", "word9", "32767"}));
}

TEST_F(FamiliarityTest, TheFamiliarityNodeShowsTheListEndingWithOneEmptyRow) {
    w->treeView2NodeClick(w->TreeView2->node("User_KnowLedge"));
    EXPECT_EQ(w->gridBModel->gridRows(), 2);
    EXPECT_EQ(w->labEnglish->text(), "单词熟悉程度: 个数:0");
    knowledge().AddIKnow(4, 0, 3);
    knowledge().AddIKnow(777, 0, 3); // no such English word: counted, not listed
    w->treeView2NodeClick(w->TreeView2->node("User_KnowLedge"));
    EXPECT_EQ(w->labEnglish->text(), "单词熟悉程度: 个数:2");
    EXPECT_EQ(w->gridBModel->gridRows(), 3);
    EXPECT_EQ(rowB(1), (QStringList{"1", "4", "word4", "3"}));
    EXPECT_FALSE(w->comdSave->isEnabled());
}
