// The knowledge manager's left side: system lessons and the English and Chinese searches.
#include "browse/status_helpers.h"
#include "browse/word_list_model.h"
#include "browse/word_list_panel.h"
#include "knowledge/account_rules.h"
#include "manager/frm_knowledge.h"
#include "widgets/keyed_tree.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

// Only nodes keyed "Less_…" load a lesson, and the node's tag is parsed as an integer for
// GetCurLessWordList. The tree and GridA are disabled for the load and enabled again afterwards.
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

void frmKnowLedge::combFindActionClick() {
    const int index = combFindAction->currentIndex();
    // Only match modes 0 to 3 have a text; any other index leaves the label unchanged.
    if (index >= 0 && index <= 3)
        labAction->setText(matchModeText(index));
}

void frmKnowLedge::cmdSearchEnglishClick() {
    // Both searches pass the same match mode; true marks this one as English, while the Chinese
    // search passes false.
    panel_->search(txtEnglish->text(), true, combFindAction->currentIndex());
}

void frmKnowLedge::cmdSearchChineseClick() {
    panel_->search(txtChinese->text(), false, combFindAction->currentIndex());
}
