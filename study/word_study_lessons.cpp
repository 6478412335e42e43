// The study window's lesson tree, word list, user list and sorting.
#include "browse/lesson_trees.h"
#include "browse/library_browser.h"
#include "knowledge/knowledge.h"
#include "library/system_catalogue.h"
#include "manager/frm_knowledge.h"
#include "platform/dialogs.h"
#include "platform/study_timers.h"
#include "state/app_globals.h"
#include "state/study_settings.h"
#include "study/word_grid_model.h"
#include "study/word_position.h"
#include "study/word_study.h"
#include "widgets/keyed_tree.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

using lexi::KeyedTree;

namespace {

QString cleaned(const QString& text) {
    // The library hands out cleaned texts; share those rather than copy them.
    if (!text.contains(QChar(0)) &&
        (text.isEmpty() || (!text.front().isSpace() && !text.back().isSpace())))
        return text;
    QString t = text;
    t.remove(QChar(0));
    return t.trimmed();
}

// The hourglass while a node click runs.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// Columns 5 and 6: the familiarity count and the status it gives.
void setFamiliarity(lexi::WordGridModel::Row& row, int count) {
    row.setNumber(5, count);
    row.setText(6, count > 0 ? QStringLiteral("已学") : QStringLiteral("未学"));
}

// Counts by English word number from the logged-in user's knowledge base; 0 with nobody.
auto familiarityCounts() {
    std::shared_ptr<const cKnowledge> knowledge = lexi::app().knowledge;
    if (lexi::app().CurrentUser.Number <= 0)
        knowledge.reset();
    return [knowledge](int32_t englishNumber) {
        return knowledge
                   ? static_cast<int>(knowledge->FindIKnowReturnValue(englishNumber, 0).lCount)
                   : 0;
    };
}

} // namespace

int WordStudy::gridRows() const {
    return gridModel->words() + 1;
}

void WordStudy::FillLessonTree(KeyedTree* tree) {
    lexi::FillLession(tree, lexi::catalogue(), {.userRoot = true, .expandRoot = false});
}

void WordStudy::lessonNodeClick(QTreeWidgetItem* node) {
    if (!node)
        return;
    WaitCursor wait;
    const QString key = KeyedTree::key(node);
    const QVariant tag = KeyedTree::tag(node);
    if (key.startsWith(QStringLiteral("Less_"))) {
        TreeLession->setEnabled(false);
        GridA->setEnabled(false);
        bLoading = true;
        labEnglish->setText(QStringLiteral("正在装载词库,请等待...."));
        LoadLessonToGrid(tag.toInt());
        openLesson_ = {OpenLesson::System, tag.toInt(), 0};
        GridA->setEnabled(true);
        if (Combo8->currentIndex() < 0) {
            Combo8->setCurrentIndex(0);
            SortWordGrid();
        }
        labEnglish->setText(QStringLiteral("词库装载完毕"));
        lexi::StudySettings.sCurLesson = node->text(0);
        panelTitle_ = QStringLiteral("词条工具   =>   [") + node->text(0) + QStringLiteral("]");
        FramWordTool->setTitle(panelTitle_);
        bLoading = false;
        FirstWord();
        TreeLession->setEnabled(true);
    } else if (key.contains(QStringLiteral("User_Lesson_"))) {
        lexi::StudyTimersPause pause;
        LoadUserLesson(tag.toInt());
    } else if (key == QStringLiteral("User_KnowLedge")) {
        // Clearing "使用Tip窗口" closes the tip and the assistant, so neither stays frozen over
        // the manager; the box is set back once the manager is gone.
        const bool tipsWereOn = chkTipWin->isChecked();
        chkTipWin->setChecked(false);
        {
            lexi::StudyTimersPause pause;
            frmKnowLedge::showForCurrentUser(this);
        }
        chkTipWin->setChecked(tipsWereOn);
    } else if (key == QStringLiteral("User_Save")) {
        auto knowledge = lexi::app().knowledge;
        // A failed save has shown its own message and must not be reported as done.
        if (knowledge && knowledge->bNeedSave() && !knowledge->Save())
            return;
        lexi::Dialogs::inform(this, QStringLiteral("用户知识库保存完毕!"));
    }
}

void WordStudy::LoadLessonToGrid(int32_t lessonNumber) {
    FillStudyGrid(lexi::LibraryBrowser(lexi::catalogue()).lessonWords(lessonNumber));
}

void WordStudy::FillStudyGrid(const std::vector<cAWord>& words) {
    GridA->setVisible(true);
    const auto countOf = familiarityCounts();
    std::vector<lexi::WordGridModel::Row> rows;
    rows.reserve(words.size());
    int i = 0;
    for (const cAWord& w : words) {
        ++i;
        lexi::WordGridModel::Row& row = rows.emplace_back();
        row.setNumber(0, i);
        row.setNumber(1, w.lIndex);
        row.setText(2, cleaned(w.sEnglish));
        row.setText(3, cleaned(w.sChinese));
        row.setText(4, cleaned(w.sABC));
        setFamiliarity(row, countOf(w.lEindex));
        row.setNumber(7, w.lEindex);
        row.setNumber(8, w.lCindex);
    }
    gridModel->setRows(std::move(rows));
    // Rows are measured and scrolled at once, not at the view's next delayed layout.
    GridA->doItemsLayout();
    GridA->setToolTip(QStringLiteral("单词总数=") + QString::number(words.size()) +
                      QStringLiteral(" 读入=") + QString::number(gridRows() - 1));
}

void WordStudy::LoadUserLesson(int32_t id) {
    const auto knowledge = lexi::app().knowledge;
    if (id <= 0 || !knowledge || !knowledge->CheckID(id)) {
        lexi::Dialogs::inform(this, QStringLiteral("错误的个人程序程定制编号!"));
        return;
    }
    const int32_t k = knowledge->GetLessIDArrInex(id);
    gridModel->clear();
    openLesson_ = {OpenLesson::Custom, id, lexi::app().CurrentUser.Number};
    if (k <= 0 || knowledge->KnowLedgeCount(k, 0) <= 0) {
        GridA->setToolTip(QStringLiteral("自定义课程单词总数=0"));
        FirstWord();
        return;
    }
    // The word files are read afresh for every lesson loaded.
    lexi::LibraryBrowser library(lexi::catalogue());
    std::vector<cAWord> words;
    for (const lexi::LibraryBrowser::LessonWord& word : library.customLessonWords(*knowledge, k))
        if (word.found)
            words.push_back(word);
    FillStudyGrid(words);
    FirstWord();
}

void WordStudy::FillUserList() {
    TreeView2->clearNodes();
    const cUser& c = lexi::catalogue();
    for (int32_t i = 1; i <= c.UserCount(); ++i) {
        const QString id = QString::number(c.UserID(i));
        TreeView2->addNode(QString(), QStringLiteral("Key_") + id, c.UserName(i), c.UserID(i));
        TreeView2->addNode(QStringLiteral("Key_") + id, QStringLiteral("Cont_File") + id,
                           c.UserFile(i));
    }
}

void WordStudy::userNodeClick(QTreeWidgetItem* node) {
    if (node && !node->parent())
        txtUser->setText(node->text(0));
}

void WordStudy::SortWordGrid() {
    static const int keyColumns[] = {0, 2, 3, 6};
    const int entry = Combo8->currentIndex();
    if (entry < 0 || entry > 3)
        return;
    gridModel->sortByColumn(keyColumns[entry], optOrderAdd->isChecked());
    // The row number stays and now designates whatever word sorted into it: the highlight,
    // the panel and the word "熟记一次" counts must follow that word, not the one that moved.
    gridModel->resetRowColours(Qt::white);
    lexi::LastRow = 0;
    if (bLoading || lexi::CurPos.lRow < 1 || lexi::CurPos.lRow >= gridRows())
        return;
    readRow(lexi::CurPos.lRow);
    ShowWord();
}

void WordStudy::refreshOpenLesson() {
    const auto& app = lexi::app();
    if (openLesson_.kind == OpenLesson::Custom) {
        // A custom lesson is read again from the account's knowledge base; one that belonged to
        // the account that left is not shown with another account's counts: the grid empties.
        const int32_t row = lexi::CurPos.lRow;
        if (openLesson_.owner == app.CurrentUser.Number && app.knowledge &&
            app.knowledge->CheckID(openLesson_.id)) {
            LoadUserLesson(openLesson_.id);
            if (row > 1 && row < gridRows())
                GotoRow(row);
            return;
        }
        openLesson_ = {};
        gridModel->clear();
        GridA->setToolTip(QString());
        FirstWord();
        return;
    }
    // The same words in the same order and place; their counts and status are the new account's.
    gridModel->updateRows(5, 6, [countOf = familiarityCounts()](lexi::WordGridModel::Row& row) {
        setFamiliarity(row, countOf(row.cell(7).toInt()));
    });
}
