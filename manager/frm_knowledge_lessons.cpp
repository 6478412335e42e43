// The knowledge manager's custom lessons: choosing one in the user tree, opening it into GridB,
// adding words by double-click, committing them with "保存课程" and closing the lesson.
#include "browse/custom_lesson_editor.h"
#include "browse/grid_text_model.h"
#include "browse/manager_controls.h"
#include "browse/status_helpers.h"
#include "browse/word_list_model.h"
#include "knowledge/knowledge.h"
#include "manager/frm_knowledge.h"
#include "platform/dialogs.h"
#include "widgets/keyed_tree.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

void frmKnowLedge::treeView2NodeClick(QTreeWidgetItem* node) {
    if (!node)
        return;
    lexi::WaitCursor wait;
    const QString key = lexi::KeyedTree::key(node);
    if (key.contains(QStringLiteral("User_Lesson_"))) {
        chooseLesson(node);
    } else if (key == QStringLiteral("User_KnowLedge")) {
        labEnglish->setText(QStringLiteral("单词熟悉程度:"));
        labLoadData->setText(QStringLiteral("正在读入单词熟悉程度数据"));
        labStartTime->setText(QStringLiteral("开始时间:") + lexi::clockText());
        ShowIKnowList();
        labEndTime->setText(QStringLiteral("结束时间:") + lexi::clockText());
        labLoadData->setText(QStringLiteral("单词熟悉程度数据读入完毕"));
        GridBMode = GridBFamiliarity;
    }
}

void frmKnowLedge::comdOpenLessClick() {
    lexi::WaitCursor wait;
    labLoadData->setText(QStringLiteral("正在读入自定义课程"));
    labEnglish->setText(QStringLiteral("用户自定义课程:"));
    gridBModel->setGridRows(1);
    labStartTime->setText(QStringLiteral("开始时间:") + lexi::clockText());
    if (lessons_->open(txtLesson->text(), txtLesson->property("tag"))) {
        setLessonState(true);
        GridBMode = GridBLesson;
        labEnglish->setText(
            QStringLiteral("用户自定义课程:") + QStringLiteral(" 个数:") +
            QString::number(knowledge()->KnowLedgeCount(lessons_->openLessonIndex(), 0)));
    }
    labEndTime->setText(QStringLiteral("结束时间:") + lexi::clockText());
    labLoadData->setText(QStringLiteral("自定义课程读入完毕."));
}

void frmKnowLedge::showOpenLesson() {
    lessons_->showLesson();
    GridBMode = GridBLesson;
    labEnglish->setText(
        QStringLiteral("用户自定义课程:") + QStringLiteral(" 个数:") +
        QString::number(knowledge()->KnowLedgeCount(lessons_->openLessonIndex(), 0)));
}

bool frmKnowLedge::keepUncommittedWords() {
    if (!lessons_->hasUncommitted())
        return false;
    if (!lexi::Dialogs::ask(this, kUncommittedQuestion))
        return false;
    lessons_->commit();
    return true;
}

void frmKnowLedge::gridADoubleClick(int gridRow, int column) {
    if (!canAddFromGridA(gridRow, column))
        return;
    // With the familiarity list shown the open lesson comes back to take the word.
    if (GridBMode != GridBLesson)
        showOpenLesson();
    addFromGridA(gridRow);
}

void frmKnowLedge::comdSaveClick() {
    if (OpenLessonIndex() <= 0)
        return;
    // The lesson keeps its own list of added words, so the familiarity list shown in GridB
    // after an "all words" action changes nothing. The lesson is shown again as it now stands:
    // the committed words numbered and marked stored, its count, the newest words in sight.
    lessons_->commit();
    showOpenLesson();
    GridB->scrollToBottom();
    labLoadData->setText(QStringLiteral("课程已保存: %1 个单词")
                             .arg(knowledge()->KnowLedgeCount(lessons_->openLessonIndex(), 0)));
}

void frmKnowLedge::comdCloseLessClick() {
    if (OpenLessonIndex() <= 0 || comdOpenLess->isEnabled())
        return;
    keepUncommittedWords();
    lessons_->close();
    setLessonState(false);
}
