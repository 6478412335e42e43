/*
 * Builds the parts both knowledge managers share and forwards the word-list calls to them.
 * makeParts must run first: it creates the LibraryBrowser over the catalogue, both grid models
 * (belonging to the given owner) and the CustomLessonEditor, which is handed the browser and
 * GridB's model. buildGridA then sets GridA up over its model, and attachWordList, once the status
 * labels exist, makes the WordListPanel that GetCurLessWordList and FillWordGrid forward to.
 * Lesson state, choosing a lesson and adding GridA's words go through the lesson editor and the
 * shared controls.
 */
#include "browse/manager_panel.h"

#include "browse/custom_lesson_editor.h"
#include "browse/grid_text_model.h"
#include "browse/library_browser.h"
#include "browse/manager_controls.h"
#include "browse/word_list_model.h"
#include "browse/word_list_panel.h"
#include "platform/twips.h"
#include "widgets/control_layout.h"
#include "widgets/keyed_tree.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace lexi {

ManagerPanel::ManagerPanel() = default;

ManagerPanel::~ManagerPanel() = default;

void ManagerPanel::makeParts(const cUser& catalogue, int gridAColumns, QObject* owner) {
    catalogue_ = &catalogue;
    browser_ = std::make_unique<LibraryBrowser>(catalogue);
    gridAModel = new WordListModel(gridAColumns, owner);
    gridBModel = new GridTextModel(owner);
    // The editor takes *browser_ and *gridBModel, so both must already exist when it is made.
    lessons_ = std::make_unique<CustomLessonEditor>(*browser_, *gridBModel);
}

void ManagerPanel::buildGridA(QWidget* parent, int left, int top, int width, int height) {
    GridA = designGrid(parent, "GridA", gridAModel);
    place(GridA, left, top, width, height);
    GridA->setAccessibleName(QStringLiteral("查询结果/系统词库"));
    // Design widths are in twips and px turns them into pixels; a width of 0 also hides the
    // column, so with the widths {600, 0, 1200, 2600, 0, 0} only columns 0, 2 and 3 show.
    for (int c = 0; c < gridAModel->columnCount(); ++c) {
        GridA->setColumnWidth(c, px(WordListModel::columnWidthTwips(c)));
        GridA->setColumnHidden(c, WordListModel::columnWidthTwips(c) == 0);
    }
    // The view's 0-based row becomes a 1-based data row, so a double-click on the first word
    // arrives as gridRow 1; the column stays 0-based.
    QObject::connect(GridA, &QTableView::doubleClicked, GridA,
                     [this](const QModelIndex& i) { gridADoubleClick(i.row() + 1, i.column()); });
}

void ManagerPanel::attachWordList(bool timePrefixes) {
    // Must follow buildGridA and the creation of the three status labels, since the panel is
    // handed their pointers as they are at this moment.
    panel_ = std::make_unique<WordListPanel>(
        *browser_,
        WordListPanel::Controls{GridA, gridAModel, labLoadData, labStartTime, labEndTime},
        timePrefixes);
    // GridB (a lesson, the familiarity list) shows its texts whole too.
    keepColumnsFitted(GridB);
}

// Valid only once attachWordList has made panel_.
void ManagerPanel::GetCurLessWordList(int32_t iLessID) {
    panel_->GetCurLessWordList(iLessID);
}

void ManagerPanel::FillWordGrid(std::vector<cAWord> words) {
    panel_->FillWordGrid(std::move(words));
}

// A value above 0 means a lesson is open, which gridBShowsLesson and canAddFromGridA test.
int32_t ManagerPanel::OpenLessonIndex() const {
    return lessons_->openLessonIndex();
}

int ManagerPanel::OpenLessonWordCount() const {
    return lessons_->words();
}

void ManagerPanel::setLessonState(bool open) {
    // LessonControls takes the buttons in its declared order, with comdRenameLess last.
    lexi::setLessonState({comdOpenLess, comdAddLess, comdDeleLess, TreeView2, comdSave,
                          comdCloseLess, comdRenameLess},
                         open);
}

void ManagerPanel::chooseLesson(QTreeWidgetItem* node) {
    const QVariant tag = KeyedTree::tag(node);
    // Only a node whose tag is a positive number, a custom lesson's id, is taken, and only while
    // txtLesson is enabled; the tag is copied onto txtLesson, where chosenLessonIndex and
    // refreshUserTree read it back.
    if (tag.toInt() > 0 && txtLesson->isEnabled()) {
        txtLesson->setText(node->text(0));
        txtLesson->setProperty("tag", tag);
    }
}

bool ManagerPanel::canAddFromGridA(int gridRow, int column) const {
    // Column 0, the number column, never adds. Example: with 10 words and a lesson open, row 10 in
    // column 2 qualifies while row 11 or column 0 does not; with no lesson open nothing does.
    return OpenLessonIndex() > 0 && gridRow >= 1 && gridRow <= gridAModel->words() && column >= 1;
}

void ManagerPanel::addFromGridA(int gridRow) {
    using Col = WordListModel::Column;
    // cell gives the main index as a number string and the two texts cleaned.
    lessons_->addWord(gridAModel->cell(gridRow, Col::MainIndex),
                      gridAModel->cell(gridRow, Col::English),
                      gridAModel->cell(gridRow, Col::Chinese));
}

} // namespace lexi
