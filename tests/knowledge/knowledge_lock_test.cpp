#include "knowledge/knowledge_lock.h"

#include "knowledge/account_rules.h"
#include "knowledge/knowledge.h"
#include "library/file_utils.h"
#include "library/system_catalogue.h"
#include "tests/support/lock_holder.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
