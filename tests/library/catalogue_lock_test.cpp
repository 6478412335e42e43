#include "library/catalogue_lock.h"
#include "tests/support/library_fixture.h"

#include <QDateTime>
#include <QFile>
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

    // A lock file without its details: fresh, its owner may still be writing them; old, it
    // was left by a kill.
    lexitest::writeBytes(lockFile, QByteArray());
    EXPECT_EQ(CatalogueLock(catalogue).take(), CatalogueLock::Outcome::Held);
    QFile old(lockFile);
    ASSERT_TRUE(old.open(QIODevice::ReadWrite));
    ASSERT_TRUE(old.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                QFileDevice::FileModificationTime));
    old.close();
    EXPECT_EQ(CatalogueLock(catalogue).take(), CatalogueLock::Outcome::Taken);

    EXPECT_EQ(CatalogueLock(tmp.path() + "/no/folder/System.mdb").take(),
              CatalogueLock::Outcome::Unavailable);
}

} // namespace
