// The knowledge manager's familiarity side: the list in GridB and the menu on GridA that changes
// the counts of one word or of every word listed. Each change shows at once in the list, and the
// last one can be taken back (the menu's undo entry, Ctrl+Z) until the knowledge base is saved.
#include "browse/grid_text_model.h"
#include "browse/library_browser.h"
#include "browse/status_helpers.h"
#include "browse/word_list_model.h"
#include "knowledge/knowledge.h"
#include "library/word_files.h"
#include "manager/frm_knowledge.h"
#include "platform/dialogs.h"
#include "widgets/keyed_tree.h"
#include "widgets/popup_menu.h"

#include <QLabel>
#include <QTableView>
#include <cstdlib>

namespace {

// The familiarity menu, one entry per position. The steps on the current word come first; the
// ones on every listed word come last, behind a separator, and ask first.
struct MenuItem {
    // The popup reports a 1-based position, and InitMenu maps it back to an entry by index.
    // Separators and the undo entry therefore take up positions too. A chosen separator does
    // nothing.
    enum Kind { CurrentWord, AllWords, Undo, Separator };
    Kind kind;
    int32_t step = 0;
    // When clear is set, the count is set to zero and step is ignored; otherwise step is added to
    // the count.
    bool clear = false;
    QString text;
};

struct Step {
    int32_t step;
    bool clear;
};
// Each of the five steps is used twice, once for the current word and once for all listed words.
// Their order here sets both the menu order and the accelerator digits.
constexpr Step kSteps[] = {{50, false}, {10, false}, {-10, false}, {-50, false}, {0, true}};

std::vector<MenuItem> menuItems(const QString& undoDescription) {
    std::vector<MenuItem> items;
    // The accelerator digits run on across both groups. The current-word entries get 1 to 5. After
    // that loop key is 6, so the all-words entries get 6, 7, 8, 9 and then 10 % 10 = 0.
    int key = 1;
    for (const Step& s : kSteps)
        items.push_back({MenuItem::CurrentWord, s.step, s.clear,
                         QStringLiteral("当前单词熟悉度 ") +
                             frmKnowLedge::stepText(s.step, s.clear) +
                             QStringLiteral(" (&%1)").arg(key++)});
    items.push_back({MenuItem::Separator, 0, false, QStringLiteral("-")});
    // The undo entry and its separator appear only when there is a description to show. This moves
    // every all-words entry down two positions, which is why the choice is looked up by entry and
    // not by a fixed number.
    if (!undoDescription.isEmpty()) {
        items.push_back(
            {MenuItem::Undo, 0, false,
             QStringLiteral("撤销上次修改: ") + undoDescription + QStringLiteral(" (&Z)\tCtrl+Z")});
        items.push_back({MenuItem::Separator, 0, false, QStringLiteral("-")});
    }
    for (const Step& s : kSteps)
        items.push_back({MenuItem::AllWords, s.step, s.clear,
                         QStringLiteral("所有单词熟悉度 ") +
                             frmKnowLedge::stepText(s.step, s.clear) +
                             QStringLiteral(" (&%1)").arg(key++ % 10)});
    return items;
}

} // namespace

// clear takes precedence over step. For example, (-10, false) gives "减 10", (50, false) gives "加
// 50" and (0, true) gives "设为 0".
QString frmKnowLedge::stepText(int32_t step, bool clear) {
    if (clear)
        return QStringLiteral("设为 0");
    return (step < 0 ? QStringLiteral("减 ") : QStringLiteral("加 ")) +
           QString::number(std::abs(step));
}

QString frmKnowLedge::allWordsQuestion(int words, int32_t step, bool clear) {
    return QStringLiteral("你要将当前列表中所有 %1 个单词的熟悉程度%2 吗?")
        .arg(words)
        .arg(stepText(step, clear));
}

// Nothing happens without a knowledge base. The 0 passed here is the same 0 that the reads in this
// file pass to FindIKnowReturnValue and GetWordIKnowLedge.
void frmKnowLedge::AddWordIKnow(int32_t lEindex, int32_t lpCount) {
    if (knowledge())
        knowledge()->AddIKnow(lEindex, 0, lpCount);
}

void frmKnowLedge::ClearWordIKnow(int32_t lEindex) {
    if (knowledge())
        knowledge()->ClearIKnow(lEindex, 0, 1);
}

// Builds one row per record: its position among the kept rows, the English index, the word and the
// count. Records whose word cannot be found in memory (lEindex <= 0) are skipped, so the numbering
// stays consecutive. The count label still counts every record.
void frmKnowLedge::ShowIKnowList() {
    lexi::WaitCursor wait;
    const std::vector<cWordIKnow> records =
        knowledge() ? knowledge()->GetWordIKnowLedge(0) : std::vector<cWordIKnow>();
    std::vector<QStringList> rows;
    if (!records.empty()) {
        cDBEnglish& english = browser_->englishWords();
        // The extra slot is for the empty row appended after the loop.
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
    // The count is appended to the label's current text. treeView2NodeClick resets that text just
    // before calling this, so the count appears only once.
    labEnglish->setText(labEnglish->text() + QStringLiteral(" 个数:") +
                        QString::number(records.size()));
}

// Converts the view's 0-based row into the 1-based row that cell() takes; model row 0 becomes row
// 1. With no current index it falls back to row 1.
int frmKnowLedge::gridACurrentRow() const {
    const QModelIndex current = GridA->currentIndex();
    return current.isValid() ? current.row() + 1 : 1;
}

// Keeps only English index cells that parse as positive integers. Blank or non-numeric rows are
// dropped, so the count in the all-words question can be smaller than words().
std::vector<int32_t> frmKnowLedge::listedWords() const {
    std::vector<int32_t> words;
    words.reserve(static_cast<size_t>(gridAModel->words()));
    for (int r = 1; r <= gridAModel->words(); ++r) {
        bool isNumber = false;
        const int32_t word =
            gridAModel->cell(r, lexi::WordListModel::EnglishIndex).toInt(&isNumber);
        if (isNumber && word > 0)
            words.push_back(word);
    }
    return words;
}

// Acts only on a right click, and only when the grid holds a word whose first row has a main
// index.
void frmKnowLedge::gridAMouseUp(Qt::MouseButton button) {
    if (button != Qt::RightButton || gridAModel->words() < 1 ||
        gridAModel->cell(1, lexi::WordListModel::MainIndex).isEmpty())
        return;
    InitMenu();
}

void frmKnowLedge::InitMenu() {
    // The menu is rebuilt on every click, so the undo entry always matches the current undo state.
    const std::vector<MenuItem> items = menuItems(undo_.description());
    QStringList texts;
    for (const MenuItem& item : items)
        texts << item.text;
    cPopupMenu menu;
    const int32_t chosen = menu.Popup(texts);
    // Any position outside 1..size, such as a dismissed menu, does nothing.
    if (chosen >= 1 && chosen <= static_cast<int32_t>(items.size())) {
        const MenuItem& item = items[static_cast<size_t>(chosen - 1)];
        switch (item.kind) {
        case MenuItem::AllWords:
            // The question shows the listed-word count; ApplyIKnowToList reads the list again
            // itself after Yes.
            if (lexi::Dialogs::ask(this, allWordsQuestion(static_cast<int>(listedWords().size()),
                                                          item.step, item.clear)))
                ApplyIKnowToList(item.step, item.clear);
            break;
        case MenuItem::CurrentWord:
            applyToCurrentWord(item.step, item.clear);
            break;
        case MenuItem::Undo:
            UndoIKnow();
            break;
        case MenuItem::Separator:
            break;
        }
    }
    unsetCursor();
}

// Reads the old count, records the undo state, applies the step, then refreshes GridB with this
// word selected and reports "old → new" taken from the knowledge base.
void frmKnowLedge::applyToCurrentWord(int32_t lpCount, bool clear) {
    const int row = gridACurrentRow();
    bool isNumber = false;
    const int32_t word = gridAModel->cell(row, lexi::WordListModel::EnglishIndex).toInt(&isNumber);
    if (!isNumber || word <= 0 || !knowledge())
        return;
    const QString english = gridAModel->cell(row, lexi::WordListModel::English);
    const int before = knowledge()->FindIKnowReturnValue(word, 0).lCount;
    // The undo state must be recorded before the change so that undo restores the value from
    // before it.
    undo_.record(*knowledge(), {word}, english + QStringLiteral(" ") + stepText(lpCount, clear));
    clear ? ClearWordIKnow(word) : AddWordIKnow(word, lpCount);
    showFamiliarityOf({word});
    labLoadData->setText(QStringLiteral("%1 的熟悉程度: %2 → %3")
                             .arg(english)
                             .arg(before)
                             .arg(knowledge()->FindIKnowReturnValue(word, 0).lCount));
}

void frmKnowLedge::ApplyIKnowToList(int32_t lpCount, bool clear) {
    {
        // The wait cursor is scoped to this block so that it ends before the completion box is
        // shown.
        lexi::WaitCursor wait;
        const std::vector<int32_t> words = listedWords();
        // Undo is recorded only when a knowledge base exists. Without one, the Clear/Add calls
        // below also do nothing.
        if (knowledge())
            undo_.record(*knowledge(), words,
                         QStringLiteral("%1 个单词 ").arg(words.size()) + stepText(lpCount, clear));
        for (int32_t word : words)
            clear ? ClearWordIKnow(word) : AddWordIKnow(word, lpCount);
        // The familiarity list is refreshed once after all changes, not once per word.
        treeView2NodeClick(TreeView2->node(QStringLiteral("User_KnowLedge")));
        labLoadData->setText(QStringLiteral("%1 个单词的熟悉程度已%2 (Ctrl+Z 撤销)")
                                 .arg(words.size())
                                 .arg(stepText(lpCount, clear)));
    }
    lexi::Dialogs::inform(this, QStringLiteral("熟悉程度设置完毕!"));
}

bool frmKnowLedge::canUndoIKnow() const {
    return undo_.available();
}

void frmKnowLedge::UndoIKnow() {
    if (!knowledge() || !undo_.available()) {
        labLoadData->setText(QStringLiteral("没有可以撤销的熟悉程度修改"));
        return;
    }
    // The description and word list are copied before undo_.undo runs, and used after it for the
    // refresh and the status text.
    const QString what = undo_.description();
    const std::vector<int32_t> words = undo_.words();
    undo_.undo(*knowledge());
    showFamiliarityOf(words);
    labLoadData->setText(QStringLiteral("已撤销: ") + what);
}

void frmKnowLedge::showFamiliarityOf(const std::vector<int32_t>& words) {
    // Refreshing through the tree click reloads the familiarity list and also sets GridBMode.
    treeView2NodeClick(TreeView2->node(QStringLiteral("User_KnowLedge")));
    // A word is selected only when exactly one changed.
    if (words.size() != 1)
        return;
    const QString number = QString::number(words.front());
    // Rows are 1-based and compared by the index column (column 1). The loop stops before row
    // gridRows(). The English cell of the first match is made current and scrolled into view.
    for (int r = 1; r < gridBModel->gridRows(); ++r) {
        if (gridBModel->cell(r, 1) != number)
            continue;
        const QModelIndex at = gridBModel->index(r - 1, 2);
        GridB->setCurrentIndex(at);
        GridB->scrollTo(at);
        return;
    }
}
