// A program folder with a small generated library, one account logged in, and the knowledge
// manager opened for it (shown, not modal, so the tests drive its handlers).
#pragma once

#include "browse/grid_text_model.h"
#include "browse/word_list_model.h"
#include "knowledge/account_rules.h"
#include "knowledge/knowledge.h"
#include "manager/frm_knowledge.h"
#include "tests/support/main_program_fixture.h"
#include "widgets/keyed_tree.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

// Builds a program folder holding the generated library, adds and logs in account "amy", and opens
// the knowledge manager for it unless a subclass has cleared openWindow. The helpers read GridA
// and GridB by 1-based grid row, because grid row 0 is the header, and they call the window's
// handlers directly, bypassing widget events.
class ManagerTest : public lexitest::MainProgramTest {
protected:
    // 40 words "word1".."word40" / "词1".."词40" and four lessons (writeManagerLibrary).
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(makeProgramFolder());
        lib = lexitest::writeManagerLibrary(word);
        ASSERT_NO_FATAL_FAILURE(useNewCatalogue());
        auto& app = lexi::app();
        // The account must exist before Login: knowledgeFile comes from this result and is handed
        // both to CurrentUser and to OpenUser.
        const lexi::AccountResult added = lexi::addUserAccount(*app.catalogue, "amy", "pw");
        ASSERT_TRUE(added.ok()) << added.message.toStdString();
        knowledgeFile = added.knowledgeFile;
        // app.knowledge is set before the window opens because OpenUser is given this same object,
        // so tests see the window's changes through knowledge().
        app.knowledge = app.catalogue->Login("amy", "pw");
        ASSERT_TRUE(app.knowledge);
        app.CurrentUser = {app.catalogue->LoginNumber(), "amy", "pw", knowledgeFile};
        // Sends cKnowledge's messages, such as the save result or a failure message, to
        // Dialogs::inform, so the tests read them from dialogs rather than from a real box.
        cKnowledge::setMessageHandler(
            [](const QString& message) { lexi::Dialogs::inform(nullptr, message); });
        // Read here, in SetUp, so a subclass has to clear it in its constructor, as
        // SharedPiecesTest does.
        if (openWindow) {
            w = frmKnowLedge::load();
            ASSERT_TRUE(w->OpenUser(knowledgeFile, app.knowledge));
            w->show();
        }
    }
    void TearDown() override {
        // The window goes first, and flushDeletes runs its deferred deletion before the message
        // handler and the globals it uses are reset.
        frmKnowLedge::unload();
        lexitest::flushDeletes();
        cKnowledge::setMessageHandler({});
        resetGlobals();
        MainProgramTest::TearDown();
    }

    cKnowledge& knowledge() { return *lexi::app().knowledge; }
    // The mode is set before the text and the handler, because the search handlers take the mode
    // from combFindAction.
    void search(bool english, int mode, const QString& text) {
        w->combFindAction->setCurrentIndex(mode);
        (english ? w->txtEnglish : w->txtChinese)->setText(text);
        english ? w->cmdSearchEnglishClick() : w->cmdSearchChineseClick();
    }
    // Covers grid rows 1 to words(), so the trailing empty row and the header are left out.
    QStringList columnA(int column) const {
        QStringList out;
        for (int r = 1; r <= w->gridAModel->words(); ++r)
            out << w->gridAModel->cell(r, column);
        return out;
    }
    QStringList rowB(int gridRow) const {
        QStringList out;
        for (int c = 0; c < w->gridBModel->columnCount(); ++c)
            out << w->gridBModel->cell(gridRow, c);
        return out;
    }
    // The GridA row showing the English word.
    int rowOf(const QString& english) const {
        const int i = int(columnA(lexi::WordListModel::English).indexOf(english));
        // Turns the 0-based list position into a grid row: for example, "word30" at index 0 gives
        // row 1, and a word not shown gives -1.
        return i < 0 ? -1 : i + 1;
    }
    void chooseLesson(const QString& id) {
        w->treeView2NodeClick(w->TreeView2->node("User_Lesson_" + id));
    }
    void loadSystemLesson(int lesson) {
        w->treeView1NodeClick(w->TreeView1->node("Less_" + QString::number(lesson)));
    }

    bool openWindow = true;
    QString knowledgeFile;
    lexitest::DenseLibrary lib;
    frmKnowLedge* w = nullptr;
};
