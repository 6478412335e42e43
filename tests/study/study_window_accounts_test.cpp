/*
 * Drives the study window's account handling through the StudyWindowTest fixture: adding accounts
 * through the login dialog, logging in, studying a word, custom lessons, saving, deleting accounts
 * and closing. Each test uses the fixture's helpers to create and log in users, then checks the
 * account tree, the current user, the knowledge object and the text of every dialog shown. Queued
 * dialog answers decide the Yes/No questions in the order they are asked. FileSizeLimit makes
 * saves fail within its scope, which opens up the failure paths.
 */
#include "study_window_fixture.h"

#include "knowledge/account_rules.h"
#include "knowledge/knowledge.h"

#include <QCheckBox>
#include <QFile>
#include <QTabWidget>
#include <QTableView>

using lexi::CurPos;
namespace msg = lexi::account_messages;

namespace {
// Text of the save question shown when unsaved changes exist, matched exactly below.
const QString kSaveQuestion = "当前用户的设置或是词库改变后还没有保存,如果不保存,那么下次进入时,"
                              "这次的改变将会无效,是否需要保存?,";
}

TEST_F(StudyWindowTest, AddingAnAccountListsItAndKeepsTheDialogTexts) {
    // The name is stored trimmed: the node text and the library file use amy, while the dialog box
    // keeps the spaces.
    addUser("  amy ", "pw1", "pw1");
    EXPECT_EQ(dialogs.texts(), QStringList{msg::kAdded});
    EXPECT_TRUE(QFile::exists(word + "/amyLibrary.know"));
    // Account nodes are keyed by Key_ and the catalogue's user ID; the single child holds the
    // library file path.
    auto* node = w->TreeView2->node("Key_" + QString::number(lexi::catalogue().UserID(1)));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text(0), "amy");
    ASSERT_EQ(node->childCount(), 1);
    EXPECT_EQ(node->child(0)->text(0), word + "/amyLibrary.know");
    EXPECT_EQ(lexi::app().CurrentUser.Number, -1); // adding never logs in

    // The dialog is hidden, not unloaded: the texts are still there.
    EXPECT_EQ(frmLogin::loaded()->txtUserName->text(), "  amy ");
    // The same name again: the file exists.
    addUser("amy", "x", "x");
    EXPECT_EQ(dialogs.texts().last(), msg::kNameExists);
}

TEST_F(StudyWindowTest, TheNewUserDialogRefusesWithItsOwnMessageAndStaysOpen) {
    QString afterOk;
    // The zero-delay shot runs inside the dialog's event loop once comdAddUSerClick opens it. It
    // fills mismatched passwords, presses OK, records the selected password if the dialog is still
    // open, and then cancels.
    QTimer::singleShot(0, [&] {
        frmLogin* d = frmLogin::loaded();
        d->txtUserName->setText("bob");
        d->txtPassword->setText("one");
        d->txtChkPassword->setText("two");
        d->cmdOK->click();
        afterOk = d->isVisible() ? d->txtPassword->selectedText() : "closed";
        d->cmdCancel->click();
    });
    w->comdAddUSerClick();
    EXPECT_EQ(afterOk, "one");
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].caption, "Login");
    EXPECT_EQ(dialogs.shown()[0].text, msg::kInvalidNameOrPassword);
    EXPECT_EQ(lexi::catalogue().UserCount(), 0);

    // A slash in the name and a 21-character name each get their own refusal, and no account is
    // created.
    addUser("a/b", "p", "p");
    EXPECT_EQ(dialogs.texts().last(), msg::kNameNotAllowed);
    addUser("abcdefghijklmnopqrstu", "p", "p");
    EXPECT_EQ(dialogs.texts().last(), msg::kNameTooLong);
    EXPECT_EQ(lexi::catalogue().UserCount(), 0);
}

TEST_F(StudyWindowTest, LoggingInBuildsTheUserSubtreeAndShowsTheFamiliarityControls) {
    addAccount("amy", "pw");
    EXPECT_FALSE(w->comdStudyOne->isVisible());
    // A wrong password leaves no knowledge loaded.
    login("amy", "wrong");
    EXPECT_EQ(dialogs.texts().last(), "登录失败!");
    EXPECT_EQ(lexi::app().knowledge, nullptr);

    login("amy", "pw");
    ASSERT_NE(lexi::app().knowledge, nullptr);
    EXPECT_EQ(lexi::app().CurrentUser.Number, 1);
    EXPECT_EQ(lexi::app().CurrentUser.Name, "amy");
    EXPECT_EQ(lexi::app().CurrentUser.KnowledgeFile, word + "/amyLibrary.know");
    // A successful login switches to tab 1 and puts the user subtree at the top of the lesson
    // tree.
    EXPECT_EQ(w->SSTab1->currentIndex(), 1);
    auto* root = w->TreeLession->node("UserRoot");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), "用户-amy");
    EXPECT_EQ(w->TreeLession->topLevelItem(0), root);
    EXPECT_EQ(w->TreeLession->node("User_Lesson_2")->text(0), "第二课");
    EXPECT_NE(w->TreeLession->node("User_Save"), nullptr);
    EXPECT_TRUE(w->comdStudyOne->isVisible());
    EXPECT_TRUE(w->chkAddRemember->isEnabled());
}

TEST_F(StudyWindowTest, StudyOnceCountsTheWordShowsItAndMovesOn) {
    addAccount("amy", "pw");
    login("amy", "pw");
    clickNode("Less_1");
    // Double-clicking row 4 makes it the current word before it is studied.
    w->gridDoubleClick(4);
    w->comdStudyOneClick();
    EXPECT_EQ(lexi::app().knowledge->FindIKnowReturnValue(4, 0).lCount, 1);
    EXPECT_EQ(cell(4, 5), "1");
    EXPECT_EQ(cell(4, 6), "未学"); // until the lesson is loaded again
    // Studying moves the current row on to the next one.
    EXPECT_EQ(CurPos.lRow, 5);
    clickNode("Less_1");
    EXPECT_EQ(cell(4, 6), "已学");

    // The column stays within the stored 16-bit count.
    lexi::app().knowledge->AddIKnow(2, 0, 40000);
    clickNode("Less_1");
    w->GotoRow(2);
    // A stored count of 40000 shows as 32767, and one more study leaves it there.
    EXPECT_EQ(cell(2, 5), "32767");
    w->StudyOnce();
    EXPECT_EQ(cell(2, 5), "32767");
}

TEST_F(StudyWindowTest, FamiliarityButtonWithoutAWordOnlyBeeps) {
    addAccount("amy", "pw");
    login("amy", "pw");
    // With no word chosen, the button changes no count and leaves the row at 0.
    w->comdStudyOneClick();
    EXPECT_EQ(CurPos.lRow, 0);
    EXPECT_EQ(lexi::app().knowledge->IKnowCount(), 0);
}

TEST_F(StudyWindowTest, ACustomLessonSkipsWordsTheLibraryLacks) {
    addAccount("amy", "pw");
    login("amy", "pw");
    cKnowledge& k = *lexi::app().knowledge;
    // Words 5, 999 and 2 are added to custom lesson 2; the library has no word 999, so the grid
    // lists word5 and then word2 in the order added, and the current row is 1.
    const int32_t index = k.GetLessIDArrInex(2);
    k.AddKnowLedge(index, 0, 5);
    k.AddKnowLedge(index, 0, 999);
    k.AddKnowLedge(index, 0, 2);
    clickNode("User_Lesson_2");
    EXPECT_EQ(column(2), QStringList({"word5", "word2"}));
    EXPECT_EQ(CurPos.lRow, 1);

    // An empty custom lesson still leaves one grid row, and the tool tip gives a total of 0.
    clickNode("User_Lesson_3");
    EXPECT_EQ(w->gridRows(), 1);
    EXPECT_EQ(w->GridA->toolTip(), "自定义课程单词总数=0");
    // An unknown custom lesson number shows an error dialog.
    w->LoadUserLesson(77);
    EXPECT_EQ(dialogs.texts().last(), "错误的个人程序程定制编号!");
}

TEST_F(StudyWindowTest, SaveNodeSaysDoneOnlyWhenTheSaveWorked) {
    addAccount("amy", "pw");
    login("amy", "pw");
    clickNode("User_Save");
    EXPECT_EQ(dialogs.texts().last(), "用户知识库保存完毕!");
    lexi::app().knowledge->AddIKnow(1, 0, 1);
    {
        // While the 16-byte file limit holds, the save fails: the message starts with the failure
        // prefix and the changes stay marked unsaved.
        lexitest::FileSizeLimit full(16);
        clickNode("User_Save");
    }
    EXPECT_TRUE(dialogs.texts().last().startsWith(cKnowledge::kFailurePrefix));
    EXPECT_TRUE(lexi::app().knowledge->bNeedSave());
}

TEST_F(StudyWindowTest, ALogInWhoseSaveFailsKeepsTheCurrentUserAndChanges) {
    addAccount("amy", "pw");
    addAccount("bob", "pw");
    login("amy", "pw");
    auto amy = lexi::app().knowledge;
    amy->AddIKnow(1, 0, 1);
    // Yes to the save question, but the save fails, so bob's login is refused and amy stays
    // current with her changes.
    dialogs.setNextAnswer(true);
    {
        lexitest::FileSizeLimit full(16);
        login("bob", "pw");
    }
    EXPECT_EQ(lexi::app().knowledge, amy);
    EXPECT_TRUE(amy->bNeedSave());
    EXPECT_EQ(lexi::app().CurrentUser.Name, "amy");

    // Answered No: bob logs in and amy's changes are dropped.
    dialogs.setNextAnswer(false);
    login("bob", "pw");
    EXPECT_EQ(lexi::app().CurrentUser.Name, "bob");
    EXPECT_EQ(dialogs.texts().filter(kSaveQuestion).size(), 2);
}

TEST_F(StudyWindowTest, DeletingNeedsTheSelectedAccountsOwnCredentials) {
    addAccount("amy", "pa");
    addAccount("bob", "pb");
    // Deletion checks the typed name and password against the selected account, not against any
    // account.
    const QString amyKey = "Key_" + QString::number(lexi::catalogue().UserID(1));
    const QString bobKey = "Key_" + QString::number(lexi::catalogue().UserID(2));
    const QString denied = "用户名或密码出错,没有删除权限!只有输入正确的用户名及密码,才能删除!";

    // amy's credentials do not delete bob.
    w->TreeView2->setCurrentItem(w->TreeView2->node(bobKey));
    w->txtUser->setText("amy");
    w->txtPass->setText("pa");
    w->comDeleUserClick();
    EXPECT_EQ(dialogs.texts().last(), denied);
    EXPECT_EQ(lexi::catalogue().UserCount(), 2);

    // A selected child node does nothing, even with the right credentials.
    w->TreeView2->setCurrentItem(w->TreeView2->node(bobKey)->child(0));
    w->txtUser->setText("bob");
    w->txtPass->setText("pb");
    const size_t shown = dialogs.shown().size();
    w->comDeleUserClick();
    // No dialog at all is shown.
    EXPECT_EQ(dialogs.shown().size(), shown);

    // bob's own credentials, answered Yes.
    w->TreeView2->setCurrentItem(w->TreeView2->node(bobKey));
    // Yes answers the confirmation; the account, its node and its library file all go, and amy's
    // node remains.
    dialogs.setNextAnswer(true);
    w->comDeleUserClick();
    EXPECT_EQ(dialogs.texts().last(), "你要删除用户 bob 吗?");
    EXPECT_EQ(dialogs.shown().back().caption.trimmed(), "");
    EXPECT_EQ(lexi::catalogue().UserCount(), 1);
    EXPECT_EQ(w->TreeView2->node(bobKey), nullptr);
    EXPECT_FALSE(QFile::exists(word + "/bobLibrary.know"));
    EXPECT_NE(w->TreeView2->node(amyKey), nullptr);

    // Wrong password.
    w->TreeView2->setCurrentItem(w->TreeView2->node(amyKey));
    w->txtUser->setText("amy");
    w->txtPass->setText("nope");
    w->comDeleUserClick();
    EXPECT_EQ(dialogs.texts().last(), denied);
}

TEST_F(StudyWindowTest, ClickingAUserCopiesTheNameIntoTheLogInBox) {
    addAccount("amy", "pa");
    auto* node = w->TreeView2->node("Key_" + QString::number(lexi::catalogue().UserID(1)));
    // A click on the child file node copies nothing; only the account node fills txtUser.
    w->userNodeClick(node->child(0));
    EXPECT_EQ(w->txtUser->text(), "");
    w->userNodeClick(node);
    EXPECT_EQ(w->txtUser->text(), "amy");
}

TEST_F(StudyWindowTest, ClosingOffersToSaveThenEndsTheProgramOnYes) {
    addAccount("amy", "pw");
    login("amy", "pw");
    lexi::app().knowledge->AddIKnow(3, 0, 2);
    dialogs.setNextAnswer(true); // save
    dialogs.setNextAnswer(true); // quit
    // close returns true after a successful save and Yes to quitting; the written file holds the
    // new count, and the window is unloaded.
    EXPECT_TRUE(w->close());
    EXPECT_EQ(dialogs.texts(),
              QStringList({msg::kAdded, kSaveQuestion, "您是否要退出 《乐词仔青岚版》 ?"}));
    EXPECT_FALSE(lexi::app().knowledge->bNeedSave());
    cKnowledge saved;
    ASSERT_TRUE(saved.LoadUserFile(word + "/amyLibrary.know"));
    EXPECT_EQ(saved.FindIKnowReturnValue(3, 0).lCount, 2);
    EXPECT_EQ(WordStudy::loaded(), nullptr);
}

TEST_F(StudyWindowTest, ClosingAfterAFailedSaveStaysOpenWithTheChanges) {
    addAccount("amy", "pw");
    login("amy", "pw");
    lexi::app().knowledge->AddIKnow(3, 0, 2);
    dialogs.setNextAnswer(true); // save
    {
        lexitest::FileSizeLimit full(16);
        // A failed save makes close return false, so the quit question is never asked and the
        // window stays loaded with its changes.
        EXPECT_FALSE(w->close());
    }
    EXPECT_TRUE(dialogs.texts().last().startsWith(cKnowledge::kFailurePrefix));
    EXPECT_FALSE(dialogs.texts().contains("您是否要退出 《乐词仔青岚版》 ?"));
    EXPECT_TRUE(lexi::app().knowledge->bNeedSave());
    EXPECT_EQ(WordStudy::loaded(), w);
}
