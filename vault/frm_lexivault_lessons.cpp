// Lexivault's custom lessons: choosing one in the user tree, opening it, adding words by
// double-click, "保存课程" (into the knowledge base and its file at once) and closing it (which
// writes the file too).
#include "browse/custom_lesson_editor.h"
#include "browse/grid_text_model.h"
#include "browse/library_browser.h"
#include "browse/manager_controls.h"
#include "browse/word_list_model.h"
#include "knowledge/knowledge.h"
#include "vault/frm_lexivault.h"
#include "widgets/keyed_tree.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

void frmLexivault::treeView2NodeClick(QTreeWidgetItem* node) {
    if (node && lexi::KeyedTree::key(node).contains(QStringLiteral("User_Lesson_")))
        chooseLesson(node);
}

void frmLexivault::comdOpenLessClick() {
    // The word files are read afresh for every lesson opened here.
    browser_->forgetWordFiles();
    if (!lessons_->open(txtLesson->text(), txtLesson->property("tag")))
        return;
    setLessonState(true);
}

void frmLexivault::gridADoubleClick(int gridRow, int column) {
    if (canAddFromGridA(gridRow, column))
        addFromGridA(gridRow);
}

void frmLexivault::comdSaveClick() {
    if (OpenLessonIndex() <= 0)
        return;
    lessons_->commit();
    // A failed write has shown the file's message; the words stay in memory for the next save.
    saveKnowledge();
    // The lesson as it now stands: the committed words numbered and marked stored.
    lessons_->showLesson();
    GridB->scrollToBottom();
}

void frmLexivault::comdCloseLessClick() {
    if (OpenLessonIndex() <= 0 || comdOpenLess->isEnabled())
        return;
    lessons_->close();
    saveKnowledge();
    setLessonState(false);
}
