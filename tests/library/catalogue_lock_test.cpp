#include "library/catalogue_lock.h"
#include "tests/support/library_fixture.h"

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

    // A lock file without its details, as a kill right after its creation leaves it.
    lexitest::writeBytes(lockFile, QByteArray());
    EXPECT_EQ(CatalogueLock(catalogue).take(), CatalogueLock::Outcome::Taken);

    EXPECT_EQ(CatalogueLock(tmp.path() + "/no/folder/System.mdb").take(),
              CatalogueLock::Outcome::Unavailable);
}

} // namespace
