#include "library/catalogue_lock.h"
#include "tests/support/library_fixture.h"
#include "tests/support/lock_shapes.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using lexi::CatalogueLock;

namespace {

TEST(CatalogueLock, HeldWhileItsOwnerRunsTakenOverWhenItIsGone) {
    QTemporaryDir tmp;
    const QString catalogue = tmp.path() + "/System.mdb";
    const QString lockFile = lexi::catalogueLockPath(catalogue);
    EXPECT_EQ(lockFile, tmp.path() + "/System.mdb.lock");
    {
        QLockFile running(lockFile);
        ASSERT_TRUE(running.tryLock(0));
        EXPECT_EQ(CatalogueLock(catalogue).take(), CatalogueLock::Outcome::Held);
    }
    // Its owner is gone (no process has that number).
    lexitest::writeBytes(lockFile, "999999999\nLexipet\n\n");
    CatalogueLock lock(catalogue);
    EXPECT_EQ(lock.take(), CatalogueLock::Outcome::Taken);
    lock.release();
    EXPECT_FALSE(QFile::exists(lockFile));

    // A lock file without its details, as a kill right after its creation leaves it.
    lexitest::writeBytes(lockFile, QByteArray());
    EXPECT_EQ(CatalogueLock(catalogue).take(), CatalogueLock::Outcome::Taken);

    EXPECT_EQ(CatalogueLock(tmp.path() + "/no/folder/System.mdb").take(),
              CatalogueLock::Outcome::Unavailable);
}

} // namespace

namespace {

using lexitest::LockExpect;

// One rule for every shape of lock file: a holder that is gone loses it, whatever the file says;
// a running holder keeps it and is named; what is not a regular file is never written through.
TEST(CatalogueLock, EveryShapeOfLockFileGetsTheOneRule) {
    for (const lexitest::LockShapeCase& c : lexitest::lockShapes()) {
        SCOPED_TRACE(c.name);
        QTemporaryDir tmp;
        const QString catalogue = tmp.path() + "/System.mdb";
        const QString lockFile = lexi::catalogueLockPath(catalogue);
        lexitest::LockHolder other;
        ASSERT_TRUE(lexitest::makeLockShape(c.shape, lockFile, tmp.path(), other, "lexitool"));

        CatalogueLock lock(catalogue);
        switch (c.expect) {
        case LockExpect::TakenOver: {
            ASSERT_EQ(lock.take(), CatalogueLock::Outcome::Taken);
            // It names its new holder for the next one that asks.
            const QList<QByteArray> details = lexitest::readBytes(lockFile).split('\n');
            ASSERT_GE(details.size(), 3);
            EXPECT_EQ(details[0], QByteArray::number(QCoreApplication::applicationPid()));
            // A second holder in this process waits its turn like any other.
            CatalogueLock second(catalogue);
            EXPECT_EQ(second.take(), CatalogueLock::Outcome::Held);
            lock.release();
            EXPECT_FALSE(QFile::exists(lockFile));
            EXPECT_EQ(second.take(), CatalogueLock::Outcome::Taken);
            break;
        }
        case LockExpect::NotAFile:
            EXPECT_EQ(lock.take(), CatalogueLock::Outcome::NotAFile);
            EXPECT_FALSE(QFile::exists(lexitest::lockLinkTarget(lockFile)));
            EXPECT_TRUE(QFileInfo(lockFile).isSymLink() || QFileInfo(lockFile).isDir());
            break;
        case LockExpect::Held:
            EXPECT_EQ(lock.take(), CatalogueLock::Outcome::Held);
            EXPECT_EQ(lock.holder(), "lexitool");
            EXPECT_EQ(lock.lockPath(), lockFile);
            other.kill();
            EXPECT_EQ(lock.take(), CatalogueLock::Outcome::Taken) << "its holder died";
            break;
        }
    }
}

TEST(CatalogueLock, AnUnwritableLockSaysWhy) {
    QTemporaryDir tmp;
    CatalogueLock lock(tmp.path() + "/no/folder/System.mdb");
    EXPECT_EQ(lock.take(), CatalogueLock::Outcome::Unavailable);
    EXPECT_EQ(lock.reason(), "文件不存在");
}

} // namespace
