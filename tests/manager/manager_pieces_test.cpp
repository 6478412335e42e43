// The pieces Lexivault shares, used without the main program's window.
#include "manager_fixture.h"

#include "browse/custom_lesson_editor.h"
#include "browse/lesson_trees.h"
#include "browse/library_browser.h"
#include "browse/search_text.h"

namespace {

// Clearing openWindow in the constructor, before ManagerTest::SetUp runs, leaves the catalogue,
// account and knowledge in place but opens no window, so each piece is built on its own.
class SharedPiecesTest : public ManagerTest {
protected:
    SharedPiecesTest() { openWindow = false; }
};

// An empty list for a null node, since the loop condition checks the node first; this lets a
// missing group fail the comparison instead of crashing.
QStringList childTexts(QTreeWidgetItem* node) {
    QStringList out;
    for (int i = 0; node && i < node->childCount(); ++i)
        out << node->child(i)->text(0);
    return out;
}

} // namespace

// Tags mark the level: -2 for the root, -1 for a description group, and the lesson number for a
// lesson. Lesson 3 has no description and gets no node.
TEST_F(SharedPiecesTest, SystemTreeHasOneGroupPerDescriptionInOrderOfFirstAppearance) {
    lexi::KeyedTree tree;
    lexi::FillLession(&tree, lexi::catalogue());
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree.node("Root");
    EXPECT_EQ(root->text(0), "系统课程列表");
    EXPECT_EQ(lexi::KeyedTree::tag(root).toInt(), -2);
    EXPECT_EQ(childTexts(root), (QStringList{"初级", "中级"}));
    EXPECT_EQ(lexi::KeyedTree::tag(tree.node("Root_初级")).toInt(), -1);
    EXPECT_EQ(childTexts(tree.node("Root_初级")), (QStringList{"第一课", "第二课"}));
    EXPECT_EQ(lexi::KeyedTree::tag(tree.node("Less_2")).toInt(), 2);
    EXPECT_EQ(tree.node("Less_3"), nullptr); // no description, not listed
}

// Fills the same tree twice; the second pass expects no familiarity node, so it also checks that a
// refill drops what the earlier fill made.
TEST_F(SharedPiecesTest, UserTreeListsTheCustomLessonsAndTheFamiliarityNodeOnRequest) {
    lexi::KeyedTree tree;
    for (bool familiarity : {true, false}) {
        lexi::FillUserLessonTree(&tree, knowledge(), "amy", familiarity);
        EXPECT_EQ(tree.node("UserRoot")->text(0), "用户-amy");
        EXPECT_EQ(childTexts(tree.node("User_Lesson")),
                  (QStringList{"第一课", "第二课", "第三课"}));
        EXPECT_EQ(lexi::KeyedTree::tag(tree.node("User_Lesson_2")).toInt(), 2);
        EXPECT_EQ(tree.node("User_KnowLedge") != nullptr, familiarity);
    }
}

// With one header row, gridRows 1 leaves rowCount 0: the model's rows are the grid rows minus the
// header. Writes outside the rows (9) or the two columns (5) are ignored rather than growing the
// grid.
TEST_F(SharedPiecesTest, GridTextModelKeepsCellsWhenRowsGrowAndDropsThemWhenTheyShrink) {
    lexi::GridTextModel grid;
    grid.reset({"a", "b"}, 2);
    EXPECT_EQ(grid.gridRows(), 2);
    grid.setCell(1, 1, "x");
    grid.setGridRows(4);
    EXPECT_EQ(grid.cell(1, 1), "x");
    EXPECT_EQ(grid.cell(3, 1), "");
    grid.setCell(9, 0, "ignored");
    grid.setCell(1, 5, "ignored");
    grid.setGridRows(1);
    EXPECT_EQ(grid.gridRows(), 1);
    EXPECT_EQ(grid.rowCount(), 0);
    grid.setGridRows(2);
    EXPECT_EQ(grid.cell(1, 1), ""); // dropped rows come back empty
}

// Lesson 2 stores 12, 999 and 3. The stored number 999 matches no library word, so it keeps its
// row with the number but no words and no "yes" mark. That gives 4 grid rows: the header and three
// words.
TEST_F(SharedPiecesTest, ACustomLessonWithWordsTheLibraryLacksShowsTheRowsItCan) {
    knowledge().AddKnowLedge(2, 0, 12);
    knowledge().AddKnowLedge(2, 0, 999); // no such main number
    knowledge().AddKnowLedge(2, 0, 3);
    lexi::LibraryBrowser browser(lexi::catalogue());
    lexi::GridTextModel grid;
    lexi::CustomLessonEditor editor(browser, grid);
    editor.setKnowledge(lexi::app().knowledge);
    ASSERT_TRUE(editor.open("第二课", 2));
    EXPECT_EQ(editor.openLessonIndex(), 2);
    EXPECT_EQ(grid.gridRows(), 4);
    const QStringList expected[] = {{"1", "12", "word12", "词12", "yes"},
                                    {"2", "999", "", "", ""},
                                    {"3", "3", "word3", "词3", "yes"}};
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(grid.cell(r, c), expected[r - 1][c]) << r << "," << c;
    // Already in the lesson, stored or added: refused.
    EXPECT_FALSE(editor.addWord("999", "", ""));
    // The added word goes in row 4, and the grid then has 6 rows. The later " 20 " is refused, so
    // padding is ignored when duplicates are compared.
    EXPECT_TRUE(editor.addWord("20", "word20", "词20"));
    EXPECT_FALSE(editor.addWord(" 20 ", "word20", "词20"));
    EXPECT_EQ(grid.gridRows(), 6);
    EXPECT_EQ(grid.cell(4, 1), "20");
}

// Each case fails on a different ground: empty text, a null tag, a non-numeric tag, zero, or a
// lesson number the knowledge base lacks. A refused open leaves openLessonIndex at 0.
TEST_F(SharedPiecesTest, OpeningRefusesTagsThatNameNoLesson) {
    lexi::LibraryBrowser browser(lexi::catalogue());
    lexi::GridTextModel grid;
    lexi::CustomLessonEditor editor(browser, grid);
    editor.setKnowledge(lexi::app().knowledge);
    const std::pair<QString, QVariant> refused[] = {
        {"", 1}, {"第一课", QVariant()}, {"第一课", "x"}, {"第一课", 0}, {"第一课", 9}};
    for (const auto& [text, tag] : refused) {
        EXPECT_FALSE(editor.open(text, tag)) << text.toStdString() << tag.toString().toStdString();
        EXPECT_EQ(editor.openLessonIndex(), 0);
    }
    EXPECT_FALSE(editor.addWord("5", "word5", "词5")); // nothing open
}

// A mix of Latin and Chinese such as "T恤" counts as Chinese, while digits and punctuation alone
// are Other.
TEST(SearchText, KindsAndMeaningsWithoutTheirTrailingLabel) {
    const std::pair<QString, lexi::TextKind> kinds[] = {
        {"abandon", lexi::TextKind::English},    {"放弃", lexi::TextKind::Chinese},
        {"T恤", lexi::TextKind::Chinese},        {"a.m.", lexi::TextKind::English},
        {"123", lexi::TextKind::Other},          {"(,)", lexi::TextKind::Other},
        {"放弃 (vt.)", lexi::TextKind::Chinese},
    };
    for (const auto& [text, kind] : kinds)
        EXPECT_EQ(lexi::textKindOf(text), kind) << text.toStdString();

    // Only a trailing label in brackets after a space is dropped. "克制(欲望)" has no space and "X光
    // (X)" holds no known label, so both stay whole.
    const std::pair<QString, QString> meanings[] = {
        {"放弃 (vt.)", "放弃"},
        {"放弃, 抛弃 (vt.); 放任, 狂热 (n.)", "放弃, 抛弃 (vt.); 放任, 狂热"},
        {"发誓断绝 (vt. & vi.)", "发誓断绝"},
        {"正直的 (a.,adv.)", "正直的"},
        {"风扇 (n./v.)", "风扇"},
        {"克制(欲望)", "克制(欲望)"},         // a sense in brackets, not a label
        {"风扇, 迷, 吹拂", "风扇, 迷, 吹拂"}, // labels dropped for want of room
        {"X光 (X)", "X光 (X)"},
        {"", ""},
    };
    for (const auto& [meaning, bare] : meanings)
        EXPECT_EQ(lexi::withoutPartOfSpeech(meaning), bare) << meaning.toStdString();

    // Matches against the last sense, with or without its label. "放弃" starts the meaning and so is
    // not an ending.
    EXPECT_TRUE(lexi::meaningEndsWith("放弃, 放纵 (n.)", "放纵"));
    EXPECT_TRUE(lexi::meaningEndsWith("放弃, 放纵 (n.)", "放纵 (n.)"));
    EXPECT_TRUE(lexi::meaningEndsWith("风扇, 迷", "迷"));
    EXPECT_FALSE(lexi::meaningEndsWith("放弃 (vt.); 放纵 (n.)", "放弃"));
}
