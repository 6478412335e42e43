// The knowledge manager's familiarity side: the list in GridB and the menu on GridA that changes
// the counts of one word or of every word listed.
#include "browse/grid_text_model.h"
#include "browse/library_browser.h"
#include "browse/status_helpers.h"
#include "browse/word_list_model.h"
#include "knowledge/knowledge.h"
#include "library/word_files.h"
#include "manager/frm_knowledge.h"
#include "settings/dialogs.h"
#include "widgets/keyed_tree.h"
#include "widgets/popup_menu.h"

#include <QLabel>
#include <QTableView>

namespace {

// The familiarity menu, one entry per position.
struct MenuItem {
    QString text;
    QString question; // empty: a single-word item, no question
    int32_t step;
    bool clear;
    bool allWords;
};

const std::vector<MenuItem>& menuItems() {
    static const std::vector<MenuItem> items = {
        {QStringLiteral("所有单词熟悉度 +50 (&1)"),
         QStringLiteral("你要将当前列表中所有的单词的熟悉程序 +50吗?"), 50, false, true},
        {QStringLiteral("所有单词熟悉度 +10 (&2)"),
         QStringLiteral("你要将当前列表中所有的单词的熟悉程序 +10吗?"), 10, false, true},
        {QStringLiteral("所有单词熟悉度为 0 (&3)"),
         QStringLiteral("你要将当前列表中所有的单词的熟悉程序设置为 0 吗?"), 0, true, true},
        {QStringLiteral("-"), QString(), 0, false, false},
        {QStringLiteral("当前单词熟悉度为 0 (&4)"), QString(), 0, true, false},
        {QStringLiteral("当前单词熟悉度为 +50 (&5)"), QString(), 50, false, false},
        {QStringLiteral("当前单词熟悉度为 +10 (&6)"), QString(), 10, false, false},
        {QStringLiteral("-"), QString(), 0, false, false},
        {QStringLiteral("所有单词熟悉度 -50 (&7)"),
         QStringLiteral("你要将当前列表中所有的单词的熟悉程序设置为 -50 吗?"), -50, false, true},
        {QStringLiteral("所有单词熟悉度 -10 (&8)"),
         QStringLiteral("你要将当前列表中所有的单词的熟悉程序设置为 -10 吗?"), -10, false, true},
        {QStringLiteral("-"), QString(), 0, false, false},
        {QStringLiteral("当前单词熟悉度为 -50 (&9)"), QString(), -50, false, false},
        {QStringLiteral("当前单词熟悉度为 -10 (&A)"), QString(), -10, false, false},
    };
    return items;
}

bool isSeparator(const MenuItem& item) {
    return item.text == QStringLiteral("-");
}

} // namespace

void frmKnowLedge::AddWordIKnow(int32_t lEindex, int32_t lpCount) {
    if (knowledge())
        knowledge()->AddIKnow(lEindex, 0, lpCount);
}

void frmKnowLedge::ClearWordIKnow(int32_t lEindex) {
    if (knowledge())
        knowledge()->ClearIKnow(lEindex, 0, 1);
}

void frmKnowLedge::ShowIKnowList() {
    lexi::WaitCursor wait;
    const std::vector<cWordIKnow> records =
        knowledge() ? knowledge()->GetWordIKnowLedge(0) : std::vector<cWordIKnow>();
    std::vector<QStringList> rows;
    if (!records.empty()) {
        cDBEnglish& english = browser_->englishWords();
        rows.reserve(records.size() + 1);
        for (const cWordIKnow& record : records) {
            const cWordEnglish word = english.FindEnglishWordInMemoryByIndex(record.lWordID);
            if (word.lEindex <= 0)
                continue;
            rows.push_back({QString::number(rows.size() + 1), QString::number(word.lEindex),
                            word.sEnglish, QString::number(record.lCount)});
        }
    }
    rows.emplace_back(); // the list always ends with one empty row
    gridBModel->reset({QStringLiteral("编号"), QStringLiteral("索引"), QStringLiteral("英文"),
                       QStringLiteral("熟悉程度")},
                      std::move(rows));
    labEnglish->setText(labEnglish->text() + QStringLiteral(" 个数:") +
                        QString::number(records.size()));
}

int frmKnowLedge::gridACurrentRow() const {
    const QModelIndex current = GridA->currentIndex();
    return current.isValid() ? current.row() + 1 : 1;
}

void frmKnowLedge::gridAMouseUp(Qt::MouseButton button) {
    if (button != Qt::RightButton || gridAModel->words() < 1 ||
        gridAModel->cell(1, lexi::WordListModel::MainIndex).isEmpty())
        return;
    InitMenu();
}

void frmKnowLedge::InitMenu() {
    QStringList texts;
    for (const MenuItem& item : menuItems())
        texts << item.text;
    cPopupMenu menu;
    const int32_t chosen = menu.Popup(texts);
    if (chosen >= 1 && chosen <= static_cast<int32_t>(menuItems().size())) {
        const MenuItem& item = menuItems()[static_cast<size_t>(chosen - 1)];
        if (item.allWords) {
            if (lexi::Dialogs::ask(this, item.question))
                ApplyIKnowToList(item.step, item.clear);
        } else if (!isSeparator(item)) {
            bool isNumber = false;
            const int32_t word =
                gridAModel->cell(gridACurrentRow(), lexi::WordListModel::EnglishIndex)
                    .toInt(&isNumber);
            if (isNumber && word > 0)
                item.clear ? ClearWordIKnow(word) : AddWordIKnow(word, item.step);
        }
    }
    unsetCursor();
}

void frmKnowLedge::ApplyIKnowToList(int32_t lpCount, bool clear) {
    {
        lexi::WaitCursor wait;
        for (int r = 1; r <= gridAModel->words(); ++r) {
            bool isNumber = false;
            const int32_t word =
                gridAModel->cell(r, lexi::WordListModel::EnglishIndex).toInt(&isNumber);
            if (!isNumber || word <= 0)
                continue;
            clear ? ClearWordIKnow(word) : AddWordIKnow(word, lpCount);
        }
        treeView2NodeClick(TreeView2->node(QStringLiteral("User_KnowLedge")));
    }
    lexi::Dialogs::inform(this, QStringLiteral("熟悉程度设置完毕!"));
}
