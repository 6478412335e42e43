// The familiarity list and the familiarity menu on GridA: what each entry says and does, the list
// shown at once after every change, and the undo of the last change until a save.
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
    // Chooses the menu entry whose text starts with prefix (empty: dismisses) and records the
    // entries shown.
    void choose(const QString& prefix) {
        cPopupMenu::setChooser([this, prefix](QMenu& menu, const QPoint&) -> QAction* {
            entries.clear();
            QAction* chosen = nullptr;
            for (QAction* a : menu.actions()) {
                entries << (a->isSeparator() ? "-" : a->text());
                if (!chosen && !prefix.isEmpty() && !a->isSeparator() &&
                    a->text().startsWith(prefix))
                    chosen = a;
            }
            EXPECT_TRUE(prefix.isEmpty() || chosen) << "no entry " << prefix.toStdString();
            return chosen;
        });
    }
    void menu(const QString& prefix) {
        choose(prefix);
        w->InitMenu();
    }
    int count(int english) { return knowledge().FindIKnowReturnValue(english, 0).lCount; }
    // GridB's current row, as its cells.
    QStringList currentRowB() const { return rowB(w->GridB->currentIndex().row() + 1); }
    QStringList entries;
};

const QStringList kEntries = {
    "当前单词熟悉度 加 50 (&1)", "当前单词熟悉度 加 10 (&2)",  "当前单词熟悉度 减 10 (&3)",
    "当前单词熟悉度 减 50 (&4)", "当前单词熟悉度 设为 0 (&5)", "-",
    "所有单词熟悉度 加 50 (&6)", "所有单词熟悉度 加 10 (&7)",  "所有单词熟悉度 减 10 (&8)",
    "所有单词熟悉度 减 50 (&9)", "所有单词熟悉度 设为 0 (&0)"};

} // namespace

TEST_F(FamiliarityTest, TheMenuSaysWhatEachEntryDoesWithTheCurrentWordFirst) {
    choose("");
    w->gridAMouseUp(Qt::RightButton); // empty grid: no menu
    EXPECT_TRUE(entries.isEmpty());
    loadSystemLesson(2);
    w->gridAMouseUp(Qt::LeftButton);
    EXPECT_TRUE(entries.isEmpty());
    w->gridAMouseUp(Qt::RightButton);
    EXPECT_EQ(entries, kEntries);
    EXPECT_FALSE(knowledge().bNeedSave());

    // After a change the menu offers to take it back, naming it, between the two groups.
    menu("当前单词熟悉度 加 10");
    choose("");
    w->gridAMouseUp(Qt::RightButton);
    QStringList withUndo = kEntries;
    withUndo.insert(6, "撤销上次修改: word26 加 10 (&Z)\tCtrl+Z");
    withUndo.insert(7, "-");
    EXPECT_EQ(entries, withUndo);
}

TEST_F(FamiliarityTest, AllWordStepsAskWithTheCountAndShowTheRefreshedList) {
    search(true, 1, "word1"); // word1, word10 .. word19: 11 words
    knowledge().AddIKnow(12, 0, 5);
    knowledge().AddIKnow(33, 0, 7); // not listed, left alone
    dialogs.setNextAnswer(false);
    menu("所有单词熟悉度 加 10");
    EXPECT_EQ(dialogs.texts(), QStringList{"你要将当前列表中所有 11 个单词的熟悉程度加 10 吗?"});
    EXPECT_EQ(count(1), 0);
    EXPECT_EQ(knowledge().IKnowCount(), 2);
    EXPECT_FALSE(w->canUndoIKnow());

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
    EXPECT_EQ(w->labLoadData->text(), "11 个单词的熟悉程度已加 10 (Ctrl+Z 撤销)");
    EXPECT_EQ(w->gridBModel->gridRows(), 14); // 12 records and one empty row
    EXPECT_EQ(rowB(1), (QStringList{"1", "12", "word12", "15"}));
    EXPECT_EQ(rowB(2), (QStringList{"2", "33", "word33", "7"}));
    EXPECT_EQ(rowB(3), (QStringList{"3", "1", "word1", "10"}));
    EXPECT_EQ(rowB(13), (QStringList{"", "", "", ""}));

    // Setting to 0, then -50 on zero counts: never below 0.
    const qsizetype before = dialogs.texts().size();
    dialogs.setNextAnswer(true);
    menu("所有单词熟悉度 设为 0");
    EXPECT_EQ(count(12), 0);
    dialogs.setNextAnswer(true);
    menu("所有单词熟悉度 减 50");
    EXPECT_EQ(count(12), 0);
    EXPECT_EQ(
        dialogs.texts().mid(before),
        (QStringList{"你要将当前列表中所有 11 个单词的熟悉程度设为 0 吗?", "熟悉程度设置完毕!",
                     "你要将当前列表中所有 11 个单词的熟悉程度减 50 吗?", "熟悉程度设置完毕!"}));
    EXPECT_EQ(dialogs.unanswered(), 0);
}

TEST_F(FamiliarityTest, SingleWordStepsChangeTheCurrentWordAndShowItAtOnce) {
    search(true, 0, "word30");
    knowledge().AddIKnow(30, 0, 30);
    menu("当前单词熟悉度 减 50");
    EXPECT_EQ(count(30), 0);
    EXPECT_TRUE(dialogs.texts().isEmpty()); // no question, no box
    // The list shows the word with its new count, its row current, and the status says it.
    EXPECT_EQ(w->GridBMode, frmKnowLedge::GridBFamiliarity);
    EXPECT_EQ(currentRowB(), (QStringList{"1", "30", "word30", "0"}));
    EXPECT_EQ(w->labLoadData->text(), "word30 的熟悉程度: 30 → 0");

    loadSystemLesson(4); // word7, word3, word5
    w->GridA->setCurrentIndex(w->gridAModel->index(1, 2));
    EXPECT_EQ(w->gridACurrentRow(), 2);
    const std::pair<QString, int> steps[] = {{"当前单词熟悉度 加 10", 10},
                                             {"当前单词熟悉度 加 50", 60},
                                             {"当前单词熟悉度 减 10", 50},
                                             {"当前单词熟悉度 设为 0", 0}};
    for (const auto& [entry, expected] : steps) {
        menu(entry);
        EXPECT_EQ(count(3), expected) << entry.toStdString();
        EXPECT_EQ(currentRowB(), (QStringList{"2", "3", "word3", QString::number(expected)}))
            << entry.toStdString();
    }
    EXPECT_EQ(count(7), 0);
    EXPECT_EQ(knowledge().FindIKnow(7, 0), -1);
    // Separators and dismissing do nothing.
    cPopupMenu::setChooser([](QMenu& menu, const QPoint&) { return menu.actions()[5]; });
    w->InitMenu();
    menu("");
    EXPECT_EQ(knowledge().IKnowCount(), 2);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(FamiliarityTest, CountsStayWithinTheirSixteenBits) {
    search(true, 0, "word9");
    knowledge().AddIKnow(9, 0, 32740);
    menu("当前单词熟悉度 加 50");
    EXPECT_EQ(count(9), 32767);
    dialogs.setNextAnswer(true);
    menu("所有单词熟悉度 加 50");
    EXPECT_EQ(dialogs.texts(), (QStringList{"你要将当前列表中所有 1 个单词的熟悉程度加 50 吗?",
                                            "熟悉程度设置完毕!"}));
    EXPECT_EQ(count(9), 32767);
    EXPECT_EQ(rowB(1), (QStringList{"1", "9", "word9", "32767"}));
}

TEST_F(FamiliarityTest, TheFamiliarityNodeShowsTheListEndingWithOneEmptyRow) {
    w->treeView2NodeClick(w->TreeView2->node("User_KnowLedge"));
    EXPECT_EQ(w->gridBModel->gridRows(), 2);
    EXPECT_EQ(w->labEnglish->text(), "单词熟悉程度: 个数:0");
    EXPECT_EQ(w->labLoadData->text(), "单词熟悉程度数据读入完毕");
    knowledge().AddIKnow(4, 0, 3);
    knowledge().AddIKnow(777, 0, 3); // no such English word: counted, not listed
    w->treeView2NodeClick(w->TreeView2->node("User_KnowLedge"));
    EXPECT_EQ(w->labEnglish->text(), "单词熟悉程度: 个数:2");
    EXPECT_EQ(w->gridBModel->gridRows(), 3);
    EXPECT_EQ(rowB(1), (QStringList{"1", "4", "word4", "3"}));
    EXPECT_FALSE(w->comdSave->isEnabled());
}

TEST_F(FamiliarityTest, TheLastChangeIsTakenBackWholeUntilASave) {
    search(true, 1, "word2"); // word2, word20 .. word29: 11 words
    knowledge().AddIKnow(21, 0, 40);
    knowledge().AddIKnow(5, 0, 8); // not listed
    const int32_t records = knowledge().IKnowCount();

    // An accidental "all words" step: counts back, the records it made gone.
    dialogs.setNextAnswer(true);
    menu("所有单词熟悉度 设为 0");
    (void)dialogs.texts();
    ASSERT_EQ(count(21), 0);
    ASSERT_EQ(knowledge().IKnowCount(), 12);
    ASSERT_TRUE(w->canUndoIKnow());
    menu("撤销上次修改: 11 个单词 设为 0");
    EXPECT_EQ(count(21), 40);
    EXPECT_EQ(count(5), 8);
    EXPECT_EQ(knowledge().IKnowCount(), records);
    EXPECT_EQ(knowledge().FindIKnow(2, 0), -1);
    EXPECT_EQ(w->labEnglish->text(), "单词熟悉程度: 个数:2");
    EXPECT_EQ(w->labLoadData->text(), "已撤销: 11 个单词 设为 0");
    EXPECT_FALSE(w->canUndoIKnow());

    // One change deep: two steps on one word, the second taken back.
    w->GridA->setCurrentIndex(w->gridAModel->index(rowOf("word21") - 1, 2));
    menu("当前单词熟悉度 加 50");
    menu("当前单词熟悉度 减 10");
    ASSERT_EQ(count(21), 80);
    w->UndoIKnow();
    EXPECT_EQ(count(21), 90);
    EXPECT_EQ(currentRowB(), (QStringList{"1", "21", "word21", "90"}));
    w->UndoIKnow(); // nothing more
    EXPECT_EQ(count(21), 90);
    EXPECT_EQ(w->labLoadData->text(), "没有可以撤销的熟悉程度修改");

    // A save ends it; a failed save does not.
    menu("当前单词熟悉度 加 10");
    {
        lexitest::FileSizeLimit full(100);
        w->comdSaveThisClick();
    }
    ASSERT_TRUE(dialogs.texts().last().startsWith(cKnowledge::kFailurePrefix));
    EXPECT_TRUE(w->canUndoIKnow());
    w->comdSaveThisClick();
    EXPECT_EQ(dialogs.texts().last(), "用户知识库保存完毕!");
    EXPECT_FALSE(w->canUndoIKnow());
    w->UndoIKnow();
    EXPECT_EQ(count(21), 100);
}
