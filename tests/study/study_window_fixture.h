// A program folder with a small generated library and the study window loaded over it.
#pragma once

#include "knowledge/account_rules.h"
#include "state/study_settings.h"
#include "study/frm_login.h"
#include "study/study_window.h"
#include "study/word_grid_model.h"
#include "study/word_position.h"
#include "study/word_study.h"
#include "tests/support/main_program_fixture.h"
#include "widgets/keyed_tree.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidgetItem>
#include <functional>

// Builds a program folder holding a generated 40-word library with four lessons. It then resets
// the shared globals and loads and shows the study window, which each test reaches through w. The
// helpers drive the window the way a learner's clicks would.
class StudyWindowTest : public lexitest::MainProgramTest {
protected:
    // Lesson 1 "第一课" (group 初级): words 1..6. Lesson 2 "长课" (初级): words 1..40.
    // Lesson 3 has no group. Lesson 4 "乱序" (中级): words 7, 3, 5.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(makeProgramFolder());
        // Both this map and the lesson list below begin with a default-constructed entry before
        // the real records.
        std::vector<cWordLessonMap> map{{}};
        for (int i = 1; i <= 6; ++i)
            map.push_back({i, 1});
        for (int i = 1; i <= 40; ++i)
            map.push_back({i, 2});
        // The map lists lesson 4's words as 7, 3, 5, so its load order differs from number order,
        // which the sorting tests rely on.
        for (int i : {7, 3, 5})
            map.push_back({i, 4});
        const lexitest::DenseLibrary lib = lexitest::writeDenseLibrary(word, 40, map);
        lexitest::writeBytes(lib.lessons(), lexitest::lessonFile({{},
                                                                  {1, "第一课", "初级", 1, 1},
                                                                  {2, "长课", "初级", 1, 2},
                                                                  {3, "无组", "", 1, 3},
                                                                  {4, "乱序", "中级", 2, 1}}));
        ASSERT_NO_FATAL_FAILURE(useNewCatalogue());
        // The knowledge, the current user, the study settings, the current position and the last
        // row are all shared globals. Clearing them lets every test start with no user and no row
        // chosen.
        lexi::app().knowledge.reset();
        lexi::app().CurrentUser = {};
        lexi::setStartDefaults(lexi::StudySettings);
        lexi::CurPos = {};
        lexi::LastRow = 0;
        // Start-up ends the program on this; here only the window goes.
        QObject::connect(&lexi::studyWindowSignals(), &lexi::StudyWindowSignals::programEnding,
                         &startup, [] { WordStudy::unload(); });
        // The window is loaded only after the connection is made, so a programEnding sent during
        // loading or later still unloads it.
        w = WordStudy::load();
        w->show();
    }
    void TearDown() override {
        // The windows are unloaded first and their deferred deletes are flushed before the globals
        // are reset. Otherwise a late-deleted window could touch state that has already been
        // cleared.
        WordStudy::unload();
        frmLogin::unload();
        lexitest::flushDeletes();
        resetGlobals();
        MainProgramTest::TearDown();
    }

    void clickNode(const QString& key) { w->lessonNodeClick(w->TreeLession->node(key)); }
    QString cell(int row, int col) const { return w->gridModel->cell(row, col); }
    QStringList column(int col) const {
        QStringList out;
        // Row 0 is the header, so the data starts at row 1. For example, gridRows() is 7 for a
        // 6-word lesson.
        for (int r = 1; r < w->gridRows(); ++r)
            out << cell(r, col);
        return out;
    }
    // Answers the new-user dialog while it is shown modally.
    void addUser(const QString& name, const QString& pass, const QString& check) {
        // A zero-delay timer fills in the dialog from inside the modal loop started by
        // comdAddUSerClick, which would otherwise block. If OK leaves the dialog open, as on
        // refused input, Cancel closes it so the call returns.
        QTimer::singleShot(0, [=] {
            frmLogin* d = frmLogin::loaded();
            d->txtUserName->setText(name);
            d->txtPassword->setText(pass);
            d->txtChkPassword->setText(check);
            d->cmdOK->click();
            if (d->isVisible())
                d->cmdCancel->click();
        });
        w->comdAddUSerClick();
    }
    // Adds an account through the dialog, which must work: its one box says so.
    void addAccount(const QString& name, const QString& pass) {
        // No earlier box may be left unread, so readIfExactly sees only the message from this
        // addition.
        ASSERT_EQ(lexitest::unreadNames(dialogs), QStringList()) << "read the earlier boxes first";
        addUser(name, pass, pass);
        EXPECT_TRUE(lexitest::readIfExactly(dialogs, {lexi::account_messages::kAdded}))
            << lexitest::unreadNames(dialogs).join('|').toStdString();
    }
    void login(const QString& name, const QString& pass) {
        w->txtUser->setText(name);
        w->txtPass->setText(pass);
        w->cmdLoginClick();
    }

    // The receiver for the programEnding connection. It lives as long as the fixture, and the
    // connection ends with it.
    QObject startup;
    WordStudy* w = nullptr;
};
