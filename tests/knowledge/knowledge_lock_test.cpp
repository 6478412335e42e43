#include "knowledge/knowledge_lock.h"

#include "knowledge/account_rules.h"
#include "knowledge/knowledge.h"
#include "library/file_utils.h"
#include "library/system_catalogue.h"
#include "tests/support/library_fixture.h"
#include "tests/support/lock_shapes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using lexi::KnowledgeLock;

class KnowledgeLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(tmp.path()).mkdir("Word"));
        ASSERT_TRUE(catalogue.CreateDocument(tmp.path() + "/Word/System.mdb"));
        for (const char* name : {"amy", "bob"})
            ASSERT_TRUE(lexi::addUserAccount(catalogue, name, "pw").ok());
        amyFile = catalogue.UserFile(1);
    }

    QTemporaryDir tmp;
    cUser catalogue{tmp.path()};
    QString amyFile;
};

TEST_F(KnowledgeLockTest, HeldWhileTheKnowledgeBaseLivesAndSharedWithinTheProgram) {
    const QString lockFile = KnowledgeLock::lockFileFor(amyFile);
    EXPECT_EQ(lockFile, amyFile + ".lock");

    lexi::LockedLogin first = lexi::loginHoldingLock(catalogue, "amy", "pw");
    ASSERT_TRUE(first.knowledge);
    EXPECT_TRUE(first.refusal.isEmpty());
    EXPECT_TRUE(lexi::fileExists(lockFile));

    // The same program opening the same file again shares the lock it holds.
    lexi::LockedLogin again = lexi::loginHoldingLock(catalogue, "amy", "pw");
    ASSERT_TRUE(again.knowledge);
    first.knowledge.reset();
    EXPECT_TRUE(lexi::fileExists(lockFile)) << "the second holder still has it";
    again.knowledge.reset();
    EXPECT_FALSE(lexi::fileExists(lockFile)) << "released with the last holder";

    // Failed log-ins take no lock.
    EXPECT_FALSE(lexi::loginHoldingLock(catalogue, "amy", "wrong").knowledge);
    EXPECT_FALSE(lexi::loginHoldingLock(catalogue, "nobody", "pw").knowledge);
    EXPECT_FALSE(lexi::fileExists(lockFile));
}

TEST_F(KnowledgeLockTest, AnotherProgramsLockRefusesNamingItAndDiesWithIt) {
    struct Case {
        QString program;
        QString named;
    };
    for (const Case& c : {Case{"Lexipet", "背单词乐词仔(Lexipet)"},
                          Case{"Lexivault", "乐词仔个人知识库管理器(Lexivault)"}}) {
        SCOPED_TRACE(c.program.toStdString());
        lexitest::LockHolder other;
        ASSERT_TRUE(other.start(tmp.path(), c.program, amyFile));

        const KnowledgeLock::Attempt attempt = KnowledgeLock::acquire(amyFile);
        EXPECT_TRUE(attempt.refused);
        EXPECT_FALSE(attempt.lock);
        EXPECT_EQ(attempt.holder, c.program);

        const lexi::LockedLogin login = lexi::loginHoldingLock(catalogue, "amy", "pw");
        EXPECT_FALSE(login.knowledge);
        EXPECT_TRUE(login.refusal.contains(c.named)) << login.refusal.toStdString();
        // Another user's file is free.
        EXPECT_TRUE(lexi::loginHoldingLock(catalogue, "bob", "pw").knowledge);

        // A wrong password says nothing about who has the file open.
        const lexi::LockedLogin wrong = lexi::loginHoldingLock(catalogue, "amy", "nope");
        EXPECT_FALSE(wrong.knowledge);
        EXPECT_TRUE(wrong.refusal.isEmpty());

        // Killed, it leaves its lock file behind; the lock of a dead program is taken over.
        other.kill();
        ASSERT_TRUE(lexi::fileExists(KnowledgeLock::lockFileFor(amyFile)));
        lexi::LockedLogin after = lexi::loginHoldingLock(catalogue, "amy", "pw");
        EXPECT_TRUE(after.knowledge);
        EXPECT_TRUE(after.refusal.isEmpty());
    }
}

TEST_F(KnowledgeLockTest, AProgramEndingNormallyReleasesIt) {
    lexitest::LockHolder other;
    ASSERT_TRUE(other.start(tmp.path(), "Lexipet", amyFile));
    other.finish();
    EXPECT_FALSE(lexi::fileExists(KnowledgeLock::lockFileFor(amyFile)));
    EXPECT_TRUE(lexi::loginHoldingLock(catalogue, "amy", "pw").knowledge);
}

TEST_F(KnowledgeLockTest, OpenedHereTheOtherProgramIsRefused) {
    const lexi::LockedLogin mine = lexi::loginHoldingLock(catalogue, "amy", "pw");
    ASSERT_TRUE(mine.knowledge);
    lexitest::LockHolder other;
    EXPECT_FALSE(other.start(tmp.path(), "Lexivault", amyFile));
}

TEST(KnowledgeLockNames, UnknownHoldersAreNamedByTheirProgram) {
    EXPECT_EQ(lexi::programDisplayName("vi"), "另一个程序(vi)");
    EXPECT_EQ(lexi::programDisplayName(""), "另一个程序");
}

} // namespace

namespace {

using lexitest::LockExpect;

// A log-in meets every shape of lock file: a holder that is gone loses it whatever the file
// says; a running one is named with the lock file; a link or a folder is refused on its own.
TEST_F(KnowledgeLockTest, ALogInMeetsEveryShapeOfLockFileWithTheOneRule) {
    const QString lockFile = KnowledgeLock::lockFileFor(amyFile);
    const QString shownLock = QDir::toNativeSeparators(lockFile);
    for (const lexitest::LockShapeCase& c : lexitest::lockShapes()) {
        SCOPED_TRACE(c.name);
        lexitest::LockHolder other;
        ASSERT_TRUE(lexitest::makeLockShape(c.shape, lockFile, tmp.path(), other, "Lexivault"));
        lexi::LockedLogin login = lexi::loginHoldingLock(catalogue, "amy", "pw");
        switch (c.expect) {
        case LockExpect::TakenOver:
            EXPECT_TRUE(login.knowledge);
            EXPECT_TRUE(login.refusal.isEmpty()) << login.refusal.toStdString();
            {
                // Held now: the other program is refused.
                lexitest::LockHolder vault;
                EXPECT_FALSE(vault.start(tmp.path(), "Lexivault", amyFile));
            }
            break;
        case LockExpect::NotAFile:
            EXPECT_FALSE(login.knowledge);
            EXPECT_TRUE(login.refusal.contains("锁文件不是一个普通文件"))
                << login.refusal.toStdString();
            EXPECT_TRUE(login.refusal.contains(shownLock));
            EXPECT_FALSE(QFile::exists(lexitest::lockLinkTarget(lockFile)));
            break;
        case LockExpect::Held:
            EXPECT_FALSE(login.knowledge);
            EXPECT_EQ(login.refusal,
                      "这个用户知识库正在被乐词仔个人知识库管理器(Lexivault)使用!同时打开同一个用户"
                      "知识库,一个程序保存的改变会被另一个程序覆盖.请先在乐词仔个人知识库管理器"
                      "(Lexivault)中关闭它(登录其他用户、打开其他知识库或退出程序),然后再试.\n"
                      "锁文件:" +
                          shownLock);
            other.kill();
            EXPECT_TRUE(lexi::loginHoldingLock(catalogue, "amy", "pw").knowledge);
            break;
        }
        login = {};
        QFile::remove(lockFile);
        QDir(lockFile).removeRecursively();
    }
}

// Without its lock a knowledge base is never opened: another program could open it too and
// write over what is saved here.
TEST_F(KnowledgeLockTest, ALockThatCannotBeMadeRefusesTheLogInWithTheReason) {
    const QString elsewhere = tmp.path() + "/no/folder/amyLibrary.know";
    const KnowledgeLock::Attempt attempt = KnowledgeLock::acquire(elsewhere);
    EXPECT_FALSE(attempt.lock);
    EXPECT_FALSE(attempt.refused);
    EXPECT_EQ(attempt.outcome, lexi::FileLock::Outcome::Unavailable);
    const QString text = lexi::knowledgeLockRefusal(attempt);
    EXPECT_TRUE(text.startsWith("不能建立这个用户知识库的锁文件:\n" +
                                QDir::toNativeSeparators(elsewhere + ".lock") +
                                "\n原因:文件不存在"))
        << text.toStdString();

    // The whole log-in, as a user who cannot write the Word folder.
    if (::getuid() != 0)
        GTEST_SKIP() << "needs root to play another user";
    const QString word = tmp.path() + "/Word";
    for (const QString& path : {tmp.path(), word, amyFile, catalogue.documentPath()})
        ASSERT_TRUE(QFile::setPermissions(
            path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    QProcess login;
    login.start("setpriv", {"--reuid=nobody", "--regid=nogroup", "--clear-groups",
                            LEXI_LOGIN_DRIVER_PATH, catalogue.documentPath(), "amy", "pw"});
    ASSERT_TRUE(login.waitForFinished(20000));
    if (login.exitCode() == 127 || login.error() == QProcess::FailedToStart)
        GTEST_SKIP() << "no setpriv";
    const QString said = QString::fromUtf8(login.readAllStandardError());
    EXPECT_EQ(login.exitCode(), 3) << said.toStdString();
    EXPECT_TRUE(said.contains("原因:没有写权限")) << said.toStdString();
    EXPECT_FALSE(QFile::exists(KnowledgeLock::lockFileFor(amyFile)));
}

// Deleting an account takes its file's lock first: never while a program has the file open,
// whose next save would bring it back, or write the old account over a new one of that name.
TEST_F(KnowledgeLockTest, DeletingAndAddingOverALeftoverWaitForTheLock) {
    const QString lockFile = KnowledgeLock::lockFileFor(amyFile);
    const QByteArray amyBefore = lexitest::readBytes(amyFile);
    {
        lexitest::LockHolder vault;
        ASSERT_TRUE(vault.start(tmp.path(), "Lexivault", amyFile));
        const lexi::AccountDeletion refused = lexi::deleteUserAccount(catalogue, 1);
        EXPECT_FALSE(refused.deleted);
        EXPECT_TRUE(refused.refusal.contains("乐词仔个人知识库管理器(Lexivault)"))
            << refused.refusal.toStdString();
        EXPECT_TRUE(refused.refusal.contains(QDir::toNativeSeparators(lockFile)));
        EXPECT_EQ(catalogue.UserCount(), 2);
        EXPECT_EQ(lexitest::readBytes(amyFile), amyBefore);
        // So the name cannot be added again with a new password under the holder either.
        EXPECT_EQ(lexi::addUserAccount(catalogue, "amy", "new").status,
                  lexi::AccountStatus::NameExists);
    }
    // The current user of this program: its next save would bring the file back.
    {
        const lexi::LockedLogin mine = lexi::loginHoldingLock(catalogue, "amy", "pw");
        ASSERT_TRUE(mine.knowledge);
        const lexi::AccountDeletion refused = lexi::deleteUserAccount(catalogue, 1);
        EXPECT_FALSE(refused.deleted);
        EXPECT_EQ(refused.refusal, lexi::account_messages::kDeleteLoggedIn);
        EXPECT_EQ(catalogue.UserCount(), 2);
    }
    // Nobody has it open: deleted, its lock with it.
    const lexi::AccountDeletion deleted = lexi::deleteUserAccount(catalogue, 1);
    EXPECT_TRUE(deleted.deleted);
    EXPECT_TRUE(deleted.refusal.isEmpty());
    EXPECT_FALSE(QFile::exists(amyFile));
    EXPECT_FALSE(QFile::exists(lockFile));
    EXPECT_EQ(catalogue.UserCount(), 1);

    // An unused leftover file (an add killed before the catalogue's save) that another program
    // has open is not written over; once it lets go, the add goes ahead.
    ASSERT_TRUE(cKnowledge().CreateUserKnowldege(amyFile, "amy", "old"));
    const QByteArray leftover = lexitest::readBytes(amyFile);
    {
        lexitest::LockHolder other;
        ASSERT_TRUE(other.start(tmp.path(), "Lexipet", amyFile));
        const lexi::AccountResult r = lexi::addUserAccount(catalogue, "amy", "new");
        EXPECT_EQ(r.status, lexi::AccountStatus::LockRefused);
        EXPECT_TRUE(r.message.contains("背单词乐词仔(Lexipet)")) << r.message.toStdString();
        EXPECT_EQ(lexitest::readBytes(amyFile), leftover);
        EXPECT_EQ(catalogue.UserCount(), 1);
    }
    ASSERT_TRUE(lexi::addUserAccount(catalogue, "amy", "new").ok());
    EXPECT_TRUE(catalogue.Login("amy", "new"));
    EXPECT_FALSE(catalogue.Login("amy", "old"));
    EXPECT_FALSE(QFile::exists(lockFile));
}

} // namespace
