// Lock files that are not what they seem: a second name for another file, a file this user
// cannot write or even read. Nobody holding it means it is taken over, without writing the
// file that is there; a second name means it is refused and nothing is written at all.
#include "library/catalogue_lock.h"
#include "library/file_lock.h"
#include "tests/support/library_fixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using lexi::FileLock;
using lexitest::readBytes;
using lexitest::writeBytes;

namespace {

struct stat statOf(const QString& path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

TEST(FileLock, ALockWithASecondNameIsRefusedAndNothingIsWritten) {
    QTemporaryDir tmp;
    // The second name may lead to anything: the catalogue, a knowledge file, a file elsewhere.
    const QString victim = tmp.path() + "/System.mdb";
    writeBytes(victim, "precious bytes");
    const QString lockFile = tmp.path() + "/amyLibrary.know.lock";
    ASSERT_EQ(
        ::link(QFile::encodeName(victim).constData(), QFile::encodeName(lockFile).constData()), 0);
    FileLock lock(lockFile);
    EXPECT_EQ(lock.take(), FileLock::Outcome::Unavailable);
    EXPECT_TRUE(lock.reason().contains("硬链接")) << lock.reason().toStdString();
    EXPECT_FALSE(lock.isLocked());
    EXPECT_EQ(readBytes(victim), "precious bytes");
    EXPECT_EQ(statOf(lockFile).st_nlink, 2u) << "the lock's name is left as it was";

    // The catalogue's lock too.
    ASSERT_TRUE(QFile::remove(lockFile));
    const QString catalogueLock = lexi::catalogueLockPath(victim);
    ASSERT_EQ(
        ::link(QFile::encodeName(victim).constData(), QFile::encodeName(catalogueLock).constData()),
        0);
    lexi::CatalogueLock cl(victim);
    EXPECT_EQ(cl.take(), FileLock::Outcome::Unavailable);
    EXPECT_EQ(readBytes(victim), "precious bytes");
}

TEST(FileLock, ALockNobodyHoldsIsReplacedNotWritten) {
    QTemporaryDir tmp;
    const QString lockFile = tmp.path() + "/System.mdb.lock";
    writeBytes(lockFile, "999999999\nLexipet\nsomewhere\n");
    const struct stat before = statOf(lockFile);
    FileLock lock(lockFile);
    ASSERT_EQ(lock.take(), FileLock::Outcome::Taken);
    const struct stat after = statOf(lockFile);
    EXPECT_NE(after.st_ino, before.st_ino) << "a new file in its place";
    EXPECT_TRUE(readBytes(lockFile).startsWith(
        QByteArray::number(QCoreApplication::applicationPid()) + "\n"));
    // No temporary file of the replacement is left beside it.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"System.mdb.lock"});
    FileLock second(lockFile);
    EXPECT_EQ(second.take(), FileLock::Outcome::Held);
    lock.release();
    EXPECT_FALSE(QFile::exists(lockFile));
}

// Played by another user (nobody), as a learner meets a lock left by a run as root, or one
// made read-only: the lock-holder program takes it or says why not.
class LockAsAnotherUser : public ::testing::Test {
protected:
    void SetUp() override {
        if (::getuid() != 0)
            GTEST_SKIP() << "needs root to play another user";
        const passwd* pw = ::getpwnam("nobody");
        if (!pw)
            GTEST_SKIP() << "no user nobody";
        nobody = pw->pw_uid;
        nobodyGroup = pw->pw_gid;
        ASSERT_TRUE(tmp.isValid());
        // A folder the other user may write, as its own Word folder would be.
        ASSERT_EQ(::chmod(QFile::encodeName(tmp.path()).constData(), 0777), 0);
        lockFile = tmp.path() + "/System.mdb.lock";
    }

    // Runs the holder as nobody on the lock: "held" once it holds it, or its refusal.
    QString holdAsNobody(QProcess& p) {
        p.start("setpriv", {"--reuid=nobody", "--regid=" + QString::number(nobodyGroup),
                            "--clear-groups", LEXI_LOCK_HOLDER_PATH, "--lock", lockFile});
        if (!p.waitForStarted(10000))
            return "not started";
        while (!p.canReadLine() && p.state() == QProcess::Running)
            p.waitForReadyRead(10000);
        if (p.canReadLine())
            return QString::fromUtf8(p.readLine().trimmed());
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardError().trimmed());
    }

    QTemporaryDir tmp;
    QString lockFile;
    uid_t nobody = 0;
    gid_t nobodyGroup = 0;
};

TEST_F(LockAsAnotherUser, ALockNobodyHoldsIsTakenOverWhateverItsOwnerAndPermissions) {
    struct Case {
        const char* name;
        bool ownedByNobody;
        mode_t mode;
    };
    const Case cases[] = {
        {"left by a run as root", false, 0644},         {"root's, not readable", false, 0600},
        {"root's, no permissions at all", false, 0000}, {"own, read-only", true, 0444},
        {"own, no permissions at all", true, 0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(lockFile, "4242\nLexipet\nanother-host\n");
        if (c.ownedByNobody) {
            ASSERT_EQ(::chown(QFile::encodeName(lockFile).constData(), nobody, nobodyGroup), 0);
        }
        ASSERT_EQ(::chmod(QFile::encodeName(lockFile).constData(), c.mode), 0);
        const ino_t left = statOf(lockFile).st_ino;

        QProcess holder;
        ASSERT_EQ(holdAsNobody(holder), "held");
        const struct stat now = statOf(lockFile);
        EXPECT_NE(now.st_ino, left);
        EXPECT_EQ(now.st_uid, nobody);
        EXPECT_TRUE(readBytes(lockFile).startsWith(QByteArray::number(holder.processId()) + "\n"));
        // Held now: this process is refused while the holder runs, and takes it after.
        FileLock here(lockFile);
        EXPECT_EQ(here.take(), FileLock::Outcome::Held);
        holder.closeWriteChannel();
        ASSERT_TRUE(holder.waitForFinished(10000));
        EXPECT_EQ(here.take(), FileLock::Outcome::Taken);
        here.release();
    }
}

TEST_F(LockAsAnotherUser, AnUnreadableLockSomeoneHoldsStaysTheirs) {
    FileLock mine(lockFile);
    ASSERT_EQ(mine.take(), FileLock::Outcome::Taken);
    ASSERT_EQ(::chmod(QFile::encodeName(lockFile).constData(), 0000), 0);
    const ino_t held = statOf(lockFile).st_ino;
    QProcess other;
    const QString said = holdAsNobody(other);
    EXPECT_TRUE(said.startsWith("refused " + QString::number(int(FileLock::Outcome::Held))))
        << said.toStdString();
    EXPECT_EQ(statOf(lockFile).st_ino, held);
    EXPECT_TRUE(mine.isLocked());
}

TEST_F(LockAsAnotherUser, ALockInAFolderNobodyMayWriteIsRefusedWithTheReason) {
    writeBytes(lockFile, "4242\nLexipet\nanother-host\n");
    ASSERT_EQ(::chmod(QFile::encodeName(tmp.path()).constData(), 0755), 0);
    QProcess other;
    const QString said = holdAsNobody(other);
    EXPECT_EQ(said,
              "refused " + QString::number(int(FileLock::Outcome::Unavailable)) + " 没有写权限");
    EXPECT_EQ(readBytes(lockFile), "4242\nLexipet\nanother-host\n");
}

} // namespace
