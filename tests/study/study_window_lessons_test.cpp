#include "knowledge/knowledge.h"
#include "study_window_fixture.h"

#include "platform/twips.h"
#include "tests/support/cjk_fonts.h"
#include "tests/support/trace_log.h"

#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>

using lexi::CurPos;
using lexi::LastRow;

TEST_F(StudyWindowTest, TheLessonTreeGroupsLessonsInCatalogueOrderAndLeavesOutGrouplessOnes) {
    auto* tree = w->TreeLession;
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(lexi::KeyedTree::key(tree->topLevelItem(0)), "UserRoot");
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "用户");
    QTreeWidgetItem* root = tree->topLevelItem(1);
    EXPECT_EQ(root->text(0), "系统课程列表");
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->text(0), "初级");
    EXPECT_EQ(lexi::KeyedTree::tag(root->child(0)).toInt(), -1);
    ASSERT_EQ(root->child(0)->childCount(), 2);
    EXPECT_EQ(root->child(0)->child(0)->text(0), "第一课");
    EXPECT_EQ(root->child(0)->child(1)->text(0), "长课");
    EXPECT_EQ(lexi::KeyedTree::tag(w->TreeLession->node("Less_4")).toInt(), 4);
    EXPECT_EQ(tree->node("Less_3"), nullptr);

    // Nodes that are no lesson change nothing.
    for (const char* key : {"Root", "Root_初级", "UserRoot"})
        clickNode(key);
    EXPECT_EQ(w->gridRows(), 1);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(StudyWindowTest, LoadingALessonFillsTheNineColumnsAndShowsTheFirstWord) {
    clickNode("Less_1");
    ASSERT_EQ(w->gridRows(), 7);
    EXPECT_EQ(column(0), QStringList({"1", "2", "3", "4", "5", "6"}));
    const QStringList row3{"3", "3", "word3", "词3", "abc3", "0", "未学", "3", "3"};
    for (int c = 0; c < 9; ++c)
        EXPECT_EQ(cell(3, c), row3[c]) << c;
    // Hidden zero-width columns hold data; the header texts; the fixed row pitch.
    for (int c : {1, 4, 7, 8})
        EXPECT_TRUE(w->GridA->isColumnHidden(c)) << c;
    const QStringList headers{"Num", "", "英文-English", "中文-Chinese", "", "IKnow", "状态",
                              "",    ""};
    for (int c = 0; c < 9; ++c)
        EXPECT_EQ(w->gridModel->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(),
                  headers[c]);
    EXPECT_EQ(w->GridA->rowHeight(2), lexi::px(270));
    EXPECT_EQ(w->GridA->horizontalHeader()->height(), lexi::px(270));
    EXPECT_EQ(w->GridA->toolTip(), "单词总数=6 读入=6");

    EXPECT_EQ(w->FramWordTool->title(), "词条工具   =>   [第一课]");
    EXPECT_EQ(lexi::StudySettings.sCurLesson, "第一课");
    EXPECT_FALSE(w->bLoading);
    EXPECT_TRUE(w->TreeLession->isEnabled());
    EXPECT_EQ(CurPos.lRow, 1);
    EXPECT_EQ(CurPos.lRows, 6);
    EXPECT_EQ(w->labEnglish->text(), "word1");
    EXPECT_EQ(w->labChinese->text(), "词1");
    EXPECT_EQ(w->labPron->text(), "[abc1]");
    EXPECT_EQ(w->labNumber->text(), "0001==>0006");
    EXPECT_EQ(w->gridModel->rowColour(1), QColor(167, 210, 254));
    EXPECT_EQ(w->Combo8->currentIndex(), 0);
}

TEST_F(StudyWindowTest, AMissingOrDamagedLibraryGivesAnEmptyGridAndTheNoWordTexts) {
    QFile::remove(word + "/LessonMap.zorq");
    lexitest::writeBytes(word + "/wordEnglish.zorq", QByteArray(7, '\x01'));
    clickNode("Less_1");
    EXPECT_EQ(w->gridRows(), 1);
    EXPECT_EQ(CurPos.lRow, 0);
    EXPECT_EQ(w->labEnglish->text(), "Please Select An English Library!");
    EXPECT_EQ(w->labChinese->text(), "请选择词库!");
    EXPECT_EQ(w->labNumber->text(), "行号");
    w->comdWordNextClick();
    w->comdWordPreviousClick();
    EXPECT_EQ(CurPos.lRow, 0);
    EXPECT_EQ(LastRow, 0);
}

TEST_F(StudyWindowTest, TheFirstLoadSortsByNumberInTheChosenDirectionLaterLoadsKeepLoadOrder) {
    w->optOrderD->click();
    clickNode("Less_4");
    EXPECT_EQ(column(1), QStringList({"5", "3", "7"})); // column 0 descending: 3, 2, 1
    EXPECT_EQ(column(0), QStringList({"3", "2", "1"}));
    clickNode("Less_1");
    EXPECT_EQ(column(1), QStringList({"1", "2", "3", "4", "5", "6"}));

    // Choosing a key sorts: numbers as numbers (10 after 9), text as text.
    clickNode("Less_2");
    w->Combo8->setCurrentIndex(0);
    emit w->Combo8->activated(0);
    EXPECT_EQ(column(0).mid(0, 3), QStringList({"40", "39", "38"}));
    w->optOrderAdd->click();
    EXPECT_EQ(column(0).mid(8, 3), QStringList({"9", "10", "11"}));
    w->Combo8->setCurrentIndex(1);
    emit w->Combo8->activated(1);
    EXPECT_EQ(column(2).mid(0, 4), QStringList({"word1", "word10", "word11", "word12"}));
}

TEST_F(StudyWindowTest, SortingByFamiliaritySortsTheStatusTextAndKeepsTheCurrentRowNumber) {
    clickNode("Less_1");
    w->GotoRow(4);
    w->gridModel->setCell(2, 6, "已学");
    w->gridModel->setCell(5, 6, "已学");
    w->gridModel->setCell(5, 5, "9");
    w->Combo8->setCurrentIndex(3);
    emit w->Combo8->activated(3);
    // In pinyin "未学" (wei) comes before "已学" (yi).
    EXPECT_EQ(column(6), QStringList({"未学", "未学", "未学", "未学", "已学", "已学"}));
    EXPECT_EQ(column(0).mid(4, 2), QStringList({"2", "5"})); // equal keys keep their order
    EXPECT_EQ(CurPos.lRow, 4);
    w->optOrderD->click();
    EXPECT_EQ(column(6), QStringList({"已学", "已学", "未学", "未学", "未学", "未学"}));
    EXPECT_EQ(column(0).mid(0, 2), QStringList({"2", "5"}));
}

TEST_F(StudyWindowTest, TextsSortInPinyinOrderAndNumbersAsNumbers) {
    // Code point order would give 中国, 八, 安全, 苹果 (U+4E2D < U+516B < U+5B89 < U+82F9).
    w->FillStudyGrid({{1, 1, 1, "zebra", "", "苹果"},
                      {2, 2, 2, "Apple", "", "中国"},
                      {3, 3, 3, "apple", "", "安全"},
                      {4, 4, 4, "10", "", "八"},
                      {5, 5, 5, "9", "", "n. 杯子"}});
    // The Chinese collation puts Han characters before Latin letters.
    w->gridModel->sortByColumn(3, true);
    EXPECT_EQ(column(3), QStringList({"安全", "八", "苹果", "中国", "n. 杯子"}));
    w->gridModel->sortByColumn(3, false);
    EXPECT_EQ(column(3), QStringList({"n. 杯子", "中国", "苹果", "八", "安全"}));
    // English ignores case at first; digits before letters; 9 before 10 as numbers.
    w->gridModel->sortByColumn(2, true);
    EXPECT_EQ(column(2), QStringList({"9", "10", "apple", "Apple", "zebra"}));
}

TEST_F(StudyWindowTest, AfterASortTheCurrentRowNumberDesignatesTheWordSortedIntoIt) {
    addAccount("amy", "pw");
    login("amy", "pw");
    clickNode("Less_1");
    w->GotoRow(2);
    w->optOrderD->click(); // descending by number: row 2 now holds word5
    EXPECT_EQ(cell(2, 2), "word5");
    EXPECT_EQ(CurPos.lRow, 2);
    EXPECT_EQ(w->labEnglish->text(), "word5");

    // One highlighted row, and it moves with the next step.
    w->NextWord();
    const QColor current(167, 210, 254);
    QList<int> coloured;
    for (int r = 1; r < w->gridRows(); ++r)
        if (w->gridModel->rowColour(r) == current)
            coloured << r;
    EXPECT_EQ(coloured, QList<int>({3}));

    // "熟记一次" counts the word shown in the row, not the one that sorted away.
    w->GotoRow(2);
    w->StudyOnce();
    EXPECT_EQ(lexi::app().knowledge->FindIKnowReturnValue(5, 0).lCount, 1);
    EXPECT_EQ(lexi::app().knowledge->FindIKnowReturnValue(2, 0).lCount, 0);
}

TEST_F(StudyWindowTest, MovesWrapAtBothEndsAndMoveTheColour) {
    lexitest::TraceLog log;
    clickNode("Less_1");
    w->LastWord();
    EXPECT_EQ(w->labNumber->text(), "0006==>0006");
    w->comdWordNextClick(); // forward past the last row
    EXPECT_EQ(CurPos.lRow, 1);
    EXPECT_EQ(LastRow, 6);
    EXPECT_EQ(CurPos.lIndex, 1);
    EXPECT_EQ(w->gridModel->rowColour(6), QColor(Qt::white));
    EXPECT_EQ(w->gridModel->rowColour(1), QColor(167, 210, 254));
    EXPECT_TRUE(w->labNumber->text().startsWith("0001==>"));

    w->comdWordPreviousClick(); // back before row 1
    EXPECT_EQ(CurPos.lRow, 6);
    EXPECT_EQ(LastRow, 1);
    EXPECT_EQ(w->gridModel->rowColour(1), QColor(Qt::white));

    // Backward direction swaps the buttons.
    w->optAutoPrevious->click();
    w->comdWordNextClick();
    EXPECT_EQ(CurPos.lRow, 5);
    w->comdWordPreviousClick();
    EXPECT_EQ(CurPos.lRow, 6);
    w->comdFirstClick();
    EXPECT_EQ(CurPos.lRow, 1);
    EXPECT_EQ(CurPos.lEindex, 1);

    // Each move starts the countdowns afresh.
    lexi::StudySettings.iAutoSeconds = 7;
    w->gridDoubleClick(3);
    EXPECT_EQ(CurPos.lRow, 3);
    EXPECT_EQ(lexi::StudySettings.iAutoLeft, 7);
    EXPECT_EQ(lexi::StudySettings.iTipLeft, 1);
    EXPECT_EQ(lexi::StudySettings.iSpeakLeft, 1);

    const QStringList lines = log.lines();
    EXPECT_TRUE(lines.contains("NextWord in"));
    EXPECT_TRUE(lines.contains("PreviousWord out"));
    EXPECT_TRUE(lines.contains("GotoRow in"));
    EXPECT_TRUE(lines.contains("ShowWord Show --> word3--词3"));
    EXPECT_TRUE(lines.contains("ShowWord in --> Just Tools Location out"));
}

TEST_F(StudyWindowTest, ButtonsDoNothingWhileALessonLoads) {
    clickNode("Less_1");
    w->bLoading = true;
    w->comdWordNextClick();
    w->comdFirstClick();
    EXPECT_EQ(CurPos.lRow, 1);
    EXPECT_EQ(LastRow, 1);
    w->gridDoubleClick(4); // not blocked
    EXPECT_EQ(CurPos.lRow, 4);
}

TEST_F(StudyWindowTest, ThePanelStaysWhereItIsAndTheGridScrollsTheCurrentRowClearOfIt) {
    clickNode("Less_2");
    EXPECT_EQ(w->VScroll1->maximum(), 16);
    EXPECT_EQ(w->VScroll1->value(), 11);
    const int panelTop = lexi::px(11 * 270 - 30 + 20);
    EXPECT_EQ(w->FramWordTool->y(), panelTop);
    struct Case {
        int panel, top, row; // the panel's place (VScroll1), the top row before, the row chosen
        int topAfter;        // the grid's top row afterwards
    };
    // Rows TopRow+e-2 .. TopRow+f-1 lie under the panel (e = 11, f = 18 at its first place).
    const Case cases[] = {
        {11, 1, 12, 4},  // coming from above: just above the panel
        {11, 5, 22, 4},  // coming from below: just below it, the shorter scroll
        {11, 1, 15, 7},  // in the middle: above (7 rows) is shorter than below (11)
        {11, 1, 40, 32}, // the last row rises above the panel, blank rows after it
        {1, 5, 10, 2},   // the panel at the top: the row goes below it
        {1, 1, 3, 1},    // ... where the first rows cannot go, they stay (the panel is the
                         //     learner's choice there)
        {16, 1, 20, 7},  // the panel at the bottom: above it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "panel " << c.panel << ", row " << c.row);
        w->VScroll1->setValue(c.panel);
        const int y = w->FramWordTool->y();
        w->setTopRow(c.top);
        ASSERT_EQ(w->TopRow(), c.top);
        w->GotoRow(c.row);
        EXPECT_EQ(w->VScroll1->value(), c.panel) << "the panel never moves by itself";
        EXPECT_EQ(w->FramWordTool->y(), y);
        EXPECT_EQ(w->TopRow(), c.topAfter);
        EXPECT_TRUE(w->RowIsVisible(c.row));
        EXPECT_EQ(w->labNumber->text(), QString("%1==>0040").arg(c.row, 4, 10, QChar('0')));
    }
}

TEST_F(StudyWindowTest, ABigLessonFillsAtOnceAndShowsLongRowNumbers) {
    std::vector<cAWord> words;
    for (int i = 1; i <= 20000; ++i)
        words.push_back(
            {i, i, i, QString("w%1").arg(i), "abc", QString(" 词%1").arg(i) + QChar(0)});
    words[1].sEnglish = QString(); // a missing text stays empty, never a number
    w->FillStudyGrid(words);
    w->FirstWord();
    EXPECT_EQ(cell(2, 2), "");
    EXPECT_EQ(cell(2, 7), "2");
    EXPECT_EQ(w->GridA->toolTip(), "单词总数=20000 读入=20000");
    EXPECT_EQ(cell(20000, 3), "词20000"); // cleaned
    w->GotoRow(12345);
    EXPECT_EQ(w->labNumber->text(), "12345==>20000");
    EXPECT_TRUE(w->RowIsVisible(12345));
    EXPECT_EQ(w->labEnglish->text(), "w12345");
}

TEST_F(StudyWindowTest, TheNavigationButtonsSnapThePointerOntoThemselves) {
    clickNode("Less_1");
    // Each button is 1005 x 315 twips: 67 x 21 pixels, whose middle in whole pixels is
    // (1005 / 2 / 15, 315 / 2 / 15) = (33.5, 10.5), cut to (33, 10).
    for (QPushButton* button : {w->comdWordNext, w->comdWordPrevious, w->comdFirst}) {
        ASSERT_EQ(button->size(), QSize(67, 21)) << button->objectName().toStdString();
        QCursor::setPos(0, 0);
        button->click();
        const QPoint middle = button->mapToGlobal(QPoint(0, 0)) + QPoint(33, 10);
        EXPECT_LE((QCursor::pos() - middle).manhattanLength(), 1)
            << button->objectName().toStdString();
        EXPECT_EQ(QCursor::pos(), middle) << button->objectName().toStdString();
    }
}

TEST_F(StudyWindowTest, ALongMeaningGetsSmallerTypeThenTwoLinesAndStaysWhole) {
    LEXI_SKIP_WITHOUT_CHINESE_FONT(); // the meaning's width decides
    const QString longMeaning =
        QString("n. 州, 状态, 情形, 国家, 政府, 领土, 国务, 社会地位 a. 国家的, 正式的");
    w->FillStudyGrid(
        {{1, 1, 1, "state", "steit", longMeaning}, {2, 2, 2, "cup", "k2p", "n. 杯子"}});
    w->FirstWord();
    EXPECT_EQ(w->labChinese->text(), longMeaning);
    EXPECT_TRUE(w->labChinese->wordWrap());
    EXPECT_EQ(w->labChinese->font().pointSizeF(), 8);
    w->NextWord();
    EXPECT_FALSE(w->labChinese->wordWrap());
    EXPECT_EQ(w->labChinese->font().pointSizeF(), 15);
}
