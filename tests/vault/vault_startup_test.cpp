// Lexivault's start-up: one copy, the catalogue beside the program or asked for, the window.
#include "library/data_folders.h"
#include "platform/program_info.h"
#include "tests/support/lock_shapes.h"
#include "tests/vault/vault_fixture.h"

#include <QFile>
#include <QLockFile>
#include <QTableView>

namespace {

// Caption of the open-file dialog that start-up shows while the catalogue is missing. Tests that
// remove or move System.mdb compare each shown dialog's caption with it.
const QString kAskTitle = "没有发现系统数据库 [System.mdb],请指定";

// The fixture puts a two-user catalogue in the Word folder, so start() needs no dialog. The checks
// below pin the window's first state: CurPath is the fixture folder, and no knowledge base is
// open.
TEST_F(VaultTest, StartsOnTheCatalogueBesideTheProgram) {
    ASSERT_EQ(start(), lexi::VaultStart::Running);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs.shown().empty());
    // The build's version, as every window shows it.
    EXPECT_EQ(w->windowTitle(), "乐词仔个人知识库管理器v" + lexi::versionText());
    EXPECT_FALSE(w->windowIcon().isNull());
    EXPECT_EQ(w->CurPath, folder);
    EXPECT_EQ(w->cataloguePath(), word + "System.mdb");
    EXPECT_EQ(w->mySystem()->UserCount(), 2);
    EXPECT_EQ(w->myKnowLedge(), nullptr);
    EXPECT_EQ(w->txtLesson->property("tag").toString(), "0");
    EXPECT_EQ(w->txtLesson->maxLength(), 34);
    EXPECT_EQ(w->txtPass->echoMode(), QLineEdit::Password);

    // The system lesson tree, grouped by description.
    ASSERT_NE(w->TreeView1->node("Root"), nullptr);
    // Lessons hang under a group node whose key is "Root_" plus the lesson's description. So
    // lesson 2 sits under the group named for its description.
    EXPECT_EQ(w->TreeView1->node("Less_2")->parent(), w->TreeView1->node("Root_初级"));
    EXPECT_EQ(w->TreeView1->node("Less_4")->text(0), "复习");
    EXPECT_EQ(w->TreeView1->node("Less_3"), nullptr) << "no description, not listed";

    // The lesson buttons before any lesson is open.
    EXPECT_TRUE(w->comdOpenLess->isEnabled());
    EXPECT_FALSE(w->comdSave->isEnabled());
    EXPECT_FALSE(w->comdCloseLess->isEnabled());

    // Four status panels, each with its text as tooltip.
    const QStringList texts{"用户知识库路径:", "", "打开标志", "使用标志"};
    // The panels are indexed from 1, so texts[i - 1] pairs panel 1 with the first string. Panel 2
    // starts empty; it shows the opened file's path once a knowledge base is open.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(w->panels[i]->text(), texts[i - 1]);
        EXPECT_EQ(w->panels[i]->toolTip(), texts[i - 1]);
    }
}

// The test holds the instance lock itself, with a stale time of zero, so the lock is never treated
// as stale. start() therefore sees a live holder and returns AlreadyRunning without a box. Once
// the lock is unlocked, the same start() runs, so the lock alone decides.
TEST_F(VaultTest, ASecondCopyEndsSilently) {
    QLockFile first(*options.lockFile);
    first.setStaleLockTime(0);
    ASSERT_TRUE(first.tryLock(0));
    EXPECT_EQ(start(), lexi::VaultStart::AlreadyRunning);
    EXPECT_EQ(w, nullptr);
    EXPECT_TRUE(dialogs.shown().empty());
    first.unlock();
    EXPECT_EQ(start(), lexi::VaultStart::Running);
}

// Each queued answer is used by one open-file dialog, in order. Only the last one, an existing
// file named exactly System.mdb, ends the asking, so exactly five dialogs are shown.
TEST_F(VaultTest, AMissingCatalogueIsAskedForUntilASystemMdbIsChosen) {
    const QString elsewhere = tmp.path() + "/elsewhere/";
    // This makes a directory whose name ends in System.mdb. The name check passes, so only the
    // check that it is a file can reject it.
    QDir().mkpath(elsewhere + "dir/System.mdb");
    ASSERT_TRUE(QFile::rename(word + "System.mdb", elsewhere + "System.mdb"));
    lexitest::writeBytes(elsewhere + "other.mdb", "x");
    dialogs.setNextFileName(elsewhere + "other.mdb");          // another name: asked again
    dialogs.setNextFileName(elsewhere + "missing/System.mdb"); // no such file
    dialogs.setNextFileName(elsewhere + "dir/System.mdb");     // a directory
    dialogs.setNextFileName(elsewhere + "SYSTEM.MDB");         // no such file either
    dialogs.setNextFileName(elsewhere + "System.mdb");

    ASSERT_EQ(start(), lexi::VaultStart::Running);
    ASSERT_EQ(dialogs.shown().size(), 5u);
    for (const lexi::ShownDialog& d : dialogs.shown()) {
        EXPECT_EQ(d.kind, lexi::ShownDialog::Kind::OpenFile);
        EXPECT_EQ(d.caption, kAskTitle);
    }
    EXPECT_EQ(w->cataloguePath(), elsewhere + "System.mdb");
    EXPECT_EQ(w->mySystem()->UserCount(), 2);
    // The library still comes from the program's Word folder.
    EXPECT_EQ(w->mySystem()->sDBLesson(), word + "Lesson.zorq");
}

// A null file name stands for Cancel. start() ends after that one dialog and builds no window.
TEST_F(VaultTest, CancellingTheCatalogueQuestionEnds) {
    ASSERT_TRUE(QFile::remove(word + "System.mdb"));
    dialogs.setNextFileName(QString()); // cancelled
    EXPECT_EQ(start(), lexi::VaultStart::Ended);
    EXPECT_EQ(w, nullptr);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].caption, kAskTitle);
    // The copy that ended holds no instance lock.
    QLockFile next(*options.lockFile);
    // The fresh QLockFile takes the lock without waiting, so the ended start left no lock held.
    EXPECT_TRUE(next.tryLock(0));
}

// Two unloadable catalogues: one too short, and one of 2150 bytes that are all 0xff. Each ends the
// start with the input-error box. The byte compare afterwards shows that a failed load leaves the
// file untouched.
TEST_F(VaultTest, ACatalogueThatDoesNotLoadEnds) {
    const QByteArray damaged[] = {QByteArray("short"), QByteArray(2150, '\xff')};
    for (const QByteArray& bytes : damaged) {
        lexitest::writeBytes(word + "System.mdb", bytes);
        EXPECT_EQ(start(), lexi::VaultStart::Ended);
        EXPECT_EQ(w, nullptr);
        EXPECT_EQ(dialogs.texts().last(), "乐词仔系统数据库输入错误!");
        EXPECT_EQ(lexitest::readBytes(word + "System.mdb"), bytes) << "nothing written";
    }
}

// A bin folder beside share/lexipet/Word is the installed layout. With no user data folder there
// is nowhere to keep data, so start() ends after showing only that message. The bin folder stays
// empty, so nothing is written beside the program.
TEST_F(VaultTest, AnInstalledCopyWithoutADataFolderSaysSoAndAsksNothing) {
    const QString prefix = tmp.path() + "/prefix";
    ASSERT_TRUE(QDir().mkpath(prefix + "/bin") && QDir().mkpath(prefix + "/share/lexipet/Word"));
    options.programFolder = prefix + "/bin";
    options.userDataFolder = QString(); // no HOME, no absolute XDG_DATA_HOME
    EXPECT_EQ(start(), lexi::VaultStart::Ended);
    EXPECT_EQ(w, nullptr);
    EXPECT_EQ(dialogs.texts(), QStringList{lexi::noUserDataFolderMessageChinese()});
    EXPECT_TRUE(QDir(prefix + "/bin").isEmpty());
}

// A separator is appended only when the path lacks one, so "" becomes "/".
TEST(VaultPaths, SetPathRootEndsInOneSeparator) {
    EXPECT_EQ(frmLexivault::SetPathRoot("/opt/lexi"), "/opt/lexi/");
    EXPECT_EQ(frmLexivault::SetPathRoot("/opt/lexi/"), "/opt/lexi/");
    EXPECT_EQ(frmLexivault::SetPathRoot(""), "/");
}

} // namespace

namespace {

using lexitest::LockExpect;

// Every shape of "Lexivault.lock": an empty one left by a kill no longer ends every later start.
TEST_F(VaultTest, EveryShapeOfTheInstanceLockGetsTheOneRule) {
    // Each shape from lockShapes is built afresh, with `other` holding the lock in another process
    // where the case needs one. The dialog count is taken before start() so that each expectation
    // counts only this start's boxes.
    const QString lockFile = *options.lockFile;
    for (const lexitest::LockShapeCase& c : lexitest::lockShapes()) {
        SCOPED_TRACE(c.name);
        lexitest::LockHolder other;
        ASSERT_TRUE(lexitest::makeLockShape(c.shape, lockFile, tmp.path(), other, "Lexivault"));
        const size_t shown = dialogs.shown().size();
        const lexi::VaultStart result = start();
        switch (c.expect) {
        case LockExpect::TakenOver:
            EXPECT_EQ(result, lexi::VaultStart::Running);
            EXPECT_EQ(dialogs.shown().size(), shown);
            break;
        case LockExpect::NotAFile:
            EXPECT_EQ(result, lexi::VaultStart::Ended);
            ASSERT_EQ(dialogs.shown().size(), shown + 1);
            EXPECT_TRUE(dialogs.texts().last().contains("不是一个普通文件"));
            // The path is compared in native separators, the form the message uses.
            EXPECT_TRUE(dialogs.texts().last().contains(QDir::toNativeSeparators(lockFile)));
            // The link's target must still not exist, so start() never created a file through the
            // link.
            EXPECT_FALSE(QFile::exists(lexitest::lockLinkTarget(lockFile)));
            break;
        case LockExpect::Held:
            EXPECT_EQ(result, lexi::VaultStart::AlreadyRunning);
            EXPECT_EQ(dialogs.shown().size(), shown) << "a second copy ends silently";
            // Killing the holder leaves its lock behind, and the next start takes it over.
            other.kill();
            EXPECT_EQ(start(), lexi::VaultStart::Running) << "its holder died";
            break;
        }
        // Each case ends the vault, flushes deferred deletes and clears w. It then removes the
        // lock, whether it is a file or a directory, so the next shape starts from nothing.
        lexi::endVault();
        lexitest::flushDeletes();
        w = nullptr;
        QFile::remove(lockFile);
        QDir(lockFile).removeRecursively();
    }
}

} // namespace
