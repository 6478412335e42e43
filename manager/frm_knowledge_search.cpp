// The knowledge manager's left side: system lessons and the English and Chinese searches.
#include "knowledge/account_rules.h"
#include "manager/frm_knowledge.h"
#include "manager/library_browser.h"
#include "manager/status_helpers.h"
#include "manager/word_list_model.h"
#include "study/keyed_tree.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

void frmKnowLedge::treeView1NodeClick(QTreeWidgetItem* node) {
    if (!lexi::KeyedTree::key(node).startsWith(QStringLiteral("Less_")))
        return;
    lexi::WaitCursor wait;
    TreeView1->setEnabled(false);
    GridA->setEnabled(false);
    labLoadData->setText(QStringLiteral("正在装载系统词库"));
    labEnglish->setText(QStringLiteral("正在装载系统词库,请等待...."));
    GetCurLessWordList(lexi::KeyedTree::tag(node).toInt());
    GridA->setEnabled(true);
    labEnglish->setText(QStringLiteral("系统词库装载完毕"));
    labLoadData->setText(QStringLiteral("系统词库装载完毕"));
    TreeView1->setEnabled(true);
}

void frmKnowLedge::GetCurLessWordList(int32_t iLessID) {
    lexi::WaitCursor wait;
    labStartTime->setText(QStringLiteral("开始时间:") + lexi::clockText());
    labEndTime->setText(QStringLiteral("正在装载课程..."));
    std::vector<cAWord> words = browser_->lessonWords(iLessID);
    const size_t count = words.size();
    FillWordGrid(std::move(words));
    labLoadData->setText(QStringLiteral("读入课程:") + QString::number(count) +
                         QStringLiteral(" 个词汇"));
    labEndTime->setText(QStringLiteral("结束时间:") + lexi::clockText());
    GridA->setToolTip(QStringLiteral("单词总数=") + QString::number(count) +
                      QStringLiteral(" 读入=") + QString::number(gridAModel->gridRows() - 1));
}

void frmKnowLedge::FillWordGrid(std::vector<cAWord> words) {
    lexi::WaitCursor wait;
    GridA->setVisible(true);
    const size_t count = words.size();
    gridAModel->setWords(std::move(words));
    GridA->setToolTip(QStringLiteral("单词总数=") + QString::number(count) +
                      QStringLiteral(" 读入=") + QString::number(gridAModel->gridRows() - 1));
}

void frmKnowLedge::combFindActionClick() {
    const int index = combFindAction->currentIndex();
    if (index >= 0 && index <= 3)
        labAction->setText(matchModeText(index));
}

void frmKnowLedge::cmdSearchEnglishClick() {
    searchWith(txtEnglish, true);
}

void frmKnowLedge::cmdSearchChineseClick() {
    searchWith(txtChinese, false);
}

void frmKnowLedge::searchWith(QLineEdit* box, bool english) {
    const QString text = lexi::trimSpaces(box->text());
    if (text.isEmpty())
        return;
    lexi::WaitCursor wait;
    labStartTime->setText(QStringLiteral("开始时间:") + lexi::clockText());
    labEndTime->setText(QStringLiteral("正在查找..."));
    const int32_t mode = combFindAction->currentIndex();
    std::vector<cAWord> words =
        english ? browser_->findEnglish(text, mode) : browser_->findChinese(text, mode);
    const size_t count = words.size();
    FillWordGrid(std::move(words));
    labEndTime->setText(QStringLiteral("结束时间:") + lexi::clockText());
    labLoadData->setText((english ? QStringLiteral("查询英文:") : QStringLiteral("查询中文:")) +
                         QString::number(count) + QStringLiteral(" 个词汇"));
}
