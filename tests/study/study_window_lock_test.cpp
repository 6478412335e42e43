// The study window's log-in and Lexivault: one of them at a time on a knowledge file.
#include "knowledge/account_rules.h"
#include "knowledge/knowledge_lock.h"
#include "library/file_utils.h"
#include "tests/study/study_window_fixture.h"
#include "tests/support/lock_holder.h"

// While a holder named Lexivault has amy's knowledge file, the log-in fails with a message naming
// it, and no knowledge or user is set. Once the holder finishes, the same log-in succeeds.
TEST_F(StudyWindowTest, ALogInIsRefusedWhileLexivaultHasTheFileOpen) {
    addAccount("amy", "pw");
    addAccount("bob", "pw");
    const QString amy = word + "/amyLibrary.know";
    lexitest::LockHolder vault;
    ASSERT_TRUE(vault.start(tmp.path(), "Lexivault", amy));

    login("amy", "pw");
    EXPECT_TRUE(dialogs.texts().last().contains("乐词仔个人知识库管理器(Lexivault)"))
        << dialogs.texts().last().toStdString();
    EXPECT_EQ(lexi::app().knowledge, nullptr);
    EXPECT_TRUE(lexi::app().CurrentUser.Name.isEmpty());

    vault.finish();
    login("amy", "pw");
    ASSERT_NE(lexi::app().knowledge, nullptr);
    EXPECT_EQ(lexi::app().CurrentUser.Name, "amy");
}

TEST_F(StudyWindowTest, TheLoggedInUsersFileIsHeldUntilAnotherLogIn) {
    addAccount("amy", "pw");
    addAccount("bob", "pw");
    const QString amy = word + "/amyLibrary.know";
    login("amy", "pw");
    ASSERT_NE(lexi::app().knowledge, nullptr);
    // The lock file beside amy's knowledge file is the sign that the log-in holds it.
    EXPECT_TRUE(lexi::fileExists(lexi::KnowledgeLock::lockFileFor(amy)));
    {
        // The scope ends this holder before the later log-ins, so only the window's own hold is
        // tested afterwards.
        lexitest::LockHolder vault;
        EXPECT_FALSE(vault.start(tmp.path(), "Lexivault", amy)) << "Lexivault must be refused";
    }
    // Logging in again as the same user keeps the file held.
    login("amy", "pw");
    EXPECT_TRUE(lexi::fileExists(lexi::KnowledgeLock::lockFileFor(amy)));

    login("bob", "pw");
    EXPECT_EQ(lexi::app().CurrentUser.Name, "bob");
    // Logging in as bob releases amy's lock file, which lets a new Lexivault holder take the file.
    EXPECT_FALSE(lexi::fileExists(lexi::KnowledgeLock::lockFileFor(amy)));
    lexitest::LockHolder vault;
    EXPECT_TRUE(vault.start(tmp.path(), "Lexivault", amy));
}

TEST_F(StudyWindowTest, DeletingWaitsUntilNoProgramHasTheAccountOpen) {
    addAccount("amy", "pw");
    addAccount("bob", "pw");
    const QString amy = word + "/amyLibrary.know";
    // Amy was added first, so UserID(1) gives the key of her node in the user tree.
    const QString amyKey = "Key_" + QString::number(lexi::catalogue().UserID(1));
    // A yes answer is queued only when a question is expected. The refused-before-asking case must
    // leave no answer waiting for a later box.
    const auto deleteAmy = [&](bool asked = true) {
        w->TreeView2->setCurrentItem(w->TreeView2->node(amyKey));
        w->txtUser->setText("amy");
        w->txtPass->setText("pw");
        if (asked)
            dialogs.setNextAnswer(true);
        w->comDeleUserClick();
    };
    {
        lexitest::LockHolder vault;
        ASSERT_TRUE(vault.start(tmp.path(), "Lexivault", amy));
        deleteAmy();
        EXPECT_TRUE(dialogs.texts().last().contains("乐词仔个人知识库管理器(Lexivault)"))
            << dialogs.texts().last().toStdString();
        // While the file is held, the refusal names the lock file, and the account, the knowledge
        // file and the tree node all stay.
        EXPECT_TRUE(dialogs.texts().last().contains(lexi::KnowledgeLock::lockFileFor(amy)));
        EXPECT_EQ(lexi::catalogue().UserCount(), 2);
        EXPECT_TRUE(QFile::exists(amy));
        EXPECT_NE(w->TreeView2->node(amyKey), nullptr);
    }
    // The current user here: its next save would bring the file back. Refused before asking.
    login("amy", "pw");
    ASSERT_EQ(lexi::app().CurrentUser.Name, "amy");
    deleteAmy(false);
    EXPECT_EQ(dialogs.texts().last(), lexi::account_messages::kDeleteLoggedIn);
    EXPECT_TRUE(QFile::exists(amy));

    login("bob", "pw");
    deleteAmy();
    EXPECT_EQ(dialogs.texts().last(), "你要删除用户 amy 吗?");
    EXPECT_EQ(lexi::catalogue().UserCount(), 1);
    EXPECT_FALSE(QFile::exists(amy));
    // A completed delete removes both the knowledge file and its lock file.
    EXPECT_FALSE(QFile::exists(lexi::KnowledgeLock::lockFileFor(amy)));
    EXPECT_EQ(w->TreeView2->node(amyKey), nullptr);
}
