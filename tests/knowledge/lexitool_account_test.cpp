// The account commands as a maintainer runs them.
#include "knowledge/knowledge.h"
#include "library/binary_fields.h"
#include "library/catalogue_lock.h"
#include "library/system_catalogue.h"
#include "tests/support/library_fixture.h"
#include "tests/support/lock_holder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One finished lexitool run: its exit code, and its standard output and standard error decoded as
// UTF-8.
struct ToolRun {
    int code = -1;
    QString out;
    QString err;
};

// The input is written to the tool and the write channel is then closed, so a tool reading a
// password sees the end of input instead of waiting. A run taking over 20 seconds fails the test
// but still returns what was read.
ToolRun lexitool(const QStringList& args, const QByteArray& input = {}) {
    QProcess p;
    p.start(LEXITOOL_PATH, args);
    p.write(input);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(20000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

TEST(LexitoolAccounts, AddThenListThenShow) {
    QTemporaryDir tmp;
    ASSERT_TRUE(QDir(tmp.path()).mkdir("Word"));
    const QString catalogue = tmp.path() + "/Word/System.mdb";
    const QString file = tmp.path() + "/Word/李雷Library.know";

    // The password comes on standard input, ended by a line break. The tool prints the count, the
    // ID, the name and the file path, tab-separated, and the file is named <name>Library.know in
    // the Word folder.
    const ToolRun add = lexitool({"user-add", tmp.path(), "李雷"}, "s3cr3t\n");
    ASSERT_EQ(add.code, 0) << add.err.toStdString();
    EXPECT_EQ(add.out, "1\t1\t李雷\t" + file + "\n");

    const ToolRun second = lexitool({"user-add", tmp.path(), "ann"}, "pw\r\n");
    ASSERT_EQ(second.code, 0) << second.err.toStdString();
    cUser user(tmp.path());
    ASSERT_TRUE(user.LoadUserDefine(catalogue));
    EXPECT_TRUE(user.Login("ann", "pw")) << "the line end is not part of the password";

    const ToolRun users = lexitool({"users", catalogue});
    ASSERT_EQ(users.code, 0);
    EXPECT_EQ(users.out,
              "1\t1\t李雷\t" + file + "\n2\t2\tann\t" + tmp.path() + "/Word/annLibrary.know\n");

    const ToolRun show = lexitool({"knowledge", file});
    ASSERT_EQ(show.code, 0) << show.err.toStdString();
    const QStringList lines = show.out.split('\n', Qt::SkipEmptyParts);
    // A new base lists as one user line followed by 4 and 24 more lines. lines[3] is lesson 2 with
    // its name and memo, and lines[5] is the first list, which is empty.
    ASSERT_EQ(lines.size(), 1 + 4 + 24);
    EXPECT_EQ(lines[0], "user\t李雷");
    EXPECT_EQ(lines[3], "lesson\t2\t2\t第二课\t我的第二课");
    EXPECT_EQ(lines[5], "list\t0\tSys1\t0\t");
    // None of the four runs may echo the password on either stream.
    for (const ToolRun& r : {add, second, users, show})
        EXPECT_FALSE((r.out + r.err).contains("s3cr3t"));
}

// Bad names — a path part, a blank, or 26 letters — end with code 1 and a "lexitool: " message.
// Stdin with no password is refused too, and the Word folder must stay empty, catalogue included.
TEST(LexitoolAccounts, RefusalsWriteNothing) {
    QTemporaryDir tmp;
    ASSERT_TRUE(QDir(tmp.path()).mkdir("Word"));
    for (const QStringList& args :
         {QStringList{"user-add", tmp.path(), "../evil"}, QStringList{"user-add", tmp.path(), " "},
          QStringList{"user-add", tmp.path(), "abcdefghijklmnopqrstuvwxyz"}}) {
        const ToolRun r = lexitool(args, "pw\n");
        EXPECT_EQ(r.code, 1) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.startsWith("lexitool: ")) << r.err.toStdString();
    }
    const ToolRun noPassword = lexitool({"user-add", tmp.path(), "bob"}, "");
    EXPECT_EQ(noPassword.code, 1);
    EXPECT_TRUE(QDir(tmp.path() + "/Word").isEmpty()) << "not even the catalogue";

    // A missing name is a usage error with code 2. A missing folder, an unreadable knowledge file
    // and a missing catalogue end with 1.
    EXPECT_EQ(lexitool({"user-add", tmp.path()}).code, 2);
    EXPECT_EQ(lexitool({"user-add", tmp.path() + "/nowhere", "bob"}, "pw\n").code, 1);
    lexitest::writeBytes(tmp.path() + "/Word/bad.know", "garbage");
    EXPECT_EQ(lexitool({"knowledge", tmp.path() + "/Word/bad.know"}).code, 1);
    EXPECT_EQ(lexitool({"users", tmp.path() + "/Word/System.mdb"}).code, 1);
}

TEST(LexitoolAccounts, RefusesWhileLexipetHoldsTheCatalogueAndTakesOverAStaleLock) {
    QTemporaryDir tmp;
    ASSERT_TRUE(QDir(tmp.path()).mkdir("Word"));
    const QString catalogue = tmp.path() + "/Word/System.mdb";
    ASSERT_EQ(lexitool({"user-add", tmp.path(), "ann"}, "pw\n").code, 0);
    const QByteArray before = lexitest::readBytes(catalogue);
    {
        // A running Lexipet: named, with the lock file.
        lexitest::LockHolder running;
        // While the holder runs, an add must name Lexipet and the lock path, leave the catalogue's
        // bytes unchanged, and create no file for bob.
        ASSERT_TRUE(
            running.holdLockFile(tmp.path(), "Lexipet", lexi::catalogueLockPath(catalogue)));
        const ToolRun r = lexitool({"user-add", tmp.path(), "bob"}, "pw\n");
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains("Lexipet has the catalogue")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("(lock " + lexi::catalogueLockPath(catalogue) + ")"))
            << r.err.toStdString();
        EXPECT_EQ(lexitest::readBytes(catalogue), before);
        EXPECT_FALSE(QFile::exists(tmp.path() + "/Word/bobLibrary.know"));
    }
    // A lock left by a program that has gone (a process number nobody uses).
    lexitest::writeBytes(lexi::catalogueLockPath(catalogue), "999999999\nLexipet\n\n");
    const ToolRun r = lexitool({"user-add", tmp.path(), "bob"}, "pw\n");
    EXPECT_EQ(r.code, 0) << r.err.toStdString();

    // A link or a folder in the lock's place is said to be one, and nothing is written.
    const QByteArray added = lexitest::readBytes(catalogue);
    const QString lockFile = lexi::catalogueLockPath(catalogue);
    // After a successful add the tool removes the catalogue lock it took.
    EXPECT_FALSE(QFile::exists(lockFile)) << "released with the add";
    ASSERT_TRUE(QFile::link(tmp.path() + "/elsewhere", lockFile));
    // The symbolic link points at a file that does not exist. It must be refused as not a regular
    // file, not reported as held, and its target must not be created.
    const ToolRun linked = lexitool({"user-add", tmp.path(), "cat"}, "pw\n");
    EXPECT_EQ(linked.code, 1);
    EXPECT_TRUE(linked.err.contains("is not a regular file")) << linked.err.toStdString();
    EXPECT_FALSE(linked.err.contains("has the catalogue")) << linked.err.toStdString();
    EXPECT_FALSE(QFile::exists(tmp.path() + "/elsewhere"));
    ASSERT_TRUE(QFile::remove(lockFile));
    ASSERT_TRUE(QDir().mkdir(lockFile));
    const ToolRun folder = lexitool({"user-add", tmp.path(), "cat"}, "pw\n");
    EXPECT_EQ(folder.code, 1);
    EXPECT_TRUE(folder.err.contains("is not a regular file")) << folder.err.toStdString();
    EXPECT_EQ(lexitest::readBytes(catalogue), added);

    // A lock that cannot be had (a second name for another file): no add without it, and the
    // other file is never written.
    ASSERT_TRUE(QDir().rmdir(lockFile));
    const QString other = tmp.path() + "/other.txt";
    lexitest::writeBytes(other, "precious");
    // ::link gives other.txt a second name at the lock path, so the file has two links. The tool
    // must refuse it with its reason and leave both the catalogue and other.txt untouched.
    ASSERT_EQ(::link(QFile::encodeName(other).constData(), QFile::encodeName(lockFile).constData()),
              0);
    const ToolRun linkedTwice = lexitool({"user-add", tmp.path(), "cat"}, "pw\n");
    EXPECT_EQ(linkedTwice.code, 1);
    EXPECT_EQ(linkedTwice.err, "lexitool: cannot take the catalogue's lock " + lockFile +
                                   ": 文件有多个硬链接(别的文件名指向同一个文件),为安全起见不写入"
                                   "它; nothing was written\n");
    EXPECT_EQ(lexitest::readBytes(catalogue), added);
    EXPECT_EQ(lexitest::readBytes(other), "precious");
    EXPECT_FALSE(QFile::exists(tmp.path() + "/Word/catLibrary.know"));
}

// A file name with a byte that is no UTF-8 would reach the command changed: it is refused.
TEST(LexitoolAccounts, AnArgumentThatIsNoUtf8IsRefused) {
    QTemporaryDir tmp;
    // The folder name ends in the byte 0xFF, which is not valid UTF-8, so it is made with mkdir on
    // raw bytes.
    const QByteArray folder = QFile::encodeName(tmp.path()) + "/prog\xff";
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    ASSERT_EQ(::mkdir((folder + "/Word").constData(), 0755), 0);
    QProcess p;
    // QProcess hands arguments over as UTF-8: the raw byte is made by the shell.
    p.start("sh", {"-c", "echo pw | \"$0\" user-add \"$1/prog$(printf '\\377')\" amy",
                   LEXITOOL_PATH, tmp.path()});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError())
                    .startsWith("lexitool: argument 2 is not valid UTF-8"));
    EXPECT_FALSE(QFile::exists(QFile::decodeName(folder + "/Word/System.mdb")));
    ::rmdir((folder + "/Word").constData());
    ::rmdir(folder.constData());
}

TEST(LexitoolAccounts, NeverWritesThroughALink) {
    QTemporaryDir tmp;
    ASSERT_TRUE(QDir(tmp.path()).mkdir("Word"));
    const QString outside = tmp.path() + "/outside.txt";
    lexitest::writeBytes(outside, "someone else's file");
    // The knowledge file path is a link to a file outside Word. The add fails before anything is
    // saved: the outside file is unchanged and no catalogue is created.
    ASSERT_TRUE(QFile::link(outside, tmp.path() + "/Word/eveLibrary.know"));
    const ToolRun eve = lexitool({"user-add", tmp.path(), "eve"}, "secret\n");
    EXPECT_EQ(eve.code, 1);
    EXPECT_EQ(lexitest::readBytes(outside), "someone else's file");
    EXPECT_FALSE(QFile::exists(tmp.path() + "/Word/System.mdb"));

    // A dangling catalogue link: the catalogue is not created at its target.
    ASSERT_TRUE(QFile::link(tmp.path() + "/made.mdb", tmp.path() + "/Word/System.mdb"));
    const ToolRun ann = lexitool({"user-add", tmp.path(), "ann"}, "pw\n");
    EXPECT_EQ(ann.code, 1);
    EXPECT_TRUE(ann.err.contains("symbolic link")) << ann.err.toStdString();
    EXPECT_FALSE(QFile::exists(tmp.path() + "/made.mdb"));
    EXPECT_FALSE(QFile::exists(tmp.path() + "/Word/annLibrary.know"));
}

TEST(LexitoolAccounts, AnEmptyCatalogueOrAnUnusedLeftoverIsNoLockOut) {
    QTemporaryDir tmp;
    ASSERT_TRUE(QDir(tmp.path()).mkdir("Word"));
    const QString catalogue = tmp.path() + "/Word/System.mdb";
    // A zero-byte catalogue, together with an existing annLibrary.know that no catalogue lists,
    // must not block the add. The new password works afterwards.
    lexitest::writeBytes(catalogue, QByteArray());
    ASSERT_TRUE(cKnowledge().CreateUserKnowldege(tmp.path() + "/Word/annLibrary.know", "ann", "x"));
    const ToolRun r = lexitool({"user-add", tmp.path(), "ann"}, "pw\n");
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    cUser user(tmp.path());
    ASSERT_TRUE(user.LoadUserDefine(catalogue));
    EXPECT_TRUE(user.Login("ann", "pw"));
}

TEST(LexitoolAccounts, OptionLikeNamesAfterDashDashAndEscapedOutput) {
    QTemporaryDir tmp;
    ASSERT_TRUE(QDir(tmp.path()).mkdir("Word"));
    // "--" ends the options, so "-h" is taken as the user name and listed as user 1.
    const ToolRun dash = lexitool({"user-add", "--", tmp.path(), "-h"}, "pw\n");
    ASSERT_EQ(dash.code, 0) << dash.err.toStdString();
    EXPECT_TRUE(dash.out.startsWith("1\t1\t-h\t"));

    // A stored name with an escape sequence and a line break reaches the terminal escaped.
    const QString file = tmp.path() + "/Word/evil.know";
    // The name holds ESC and a line break. The output shows them as \x1b and \x0a, so no raw ESC
    // reaches the terminal and the name stays on one line.
    ASSERT_TRUE(cKnowledge().CreateUserKnowldege(file, "a\x1b[2Jb\nc", "pw"));
    const ToolRun show = lexitool({"knowledge", file});
    ASSERT_EQ(show.code, 0);
    EXPECT_FALSE(show.out.contains(QChar(0x1b)));
    EXPECT_TRUE(show.out.startsWith("user\ta\\x1b[2Jb\\x0ac\n")) << show.out.toStdString();
    // The same name registered in the catalogue, as an edited or foreign catalogue may hold it.
    const QString catalogue = tmp.path() + "/Word/System.mdb";
    cUser user(tmp.path());
    ASSERT_TRUE(user.LoadUserDefine(catalogue));
    // The catalogue already lists "-h", so this name becomes user 2, and the listing must escape
    // it just as the knowledge command does.
    ASSERT_EQ(user.AddUserCountFile("a\x1b[2Jb\nc", file, "ABC", "DEF"), 2);
    ASSERT_TRUE(user.Save()) << user.lastError().toStdString();
    const ToolRun users = lexitool({"users", catalogue});
    ASSERT_EQ(users.code, 0) << users.err.toStdString();
    EXPECT_FALSE(users.out.contains(QChar(0x1b)));
    const QStringList listed = users.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(listed.size(), 2) << users.out.toStdString();
    EXPECT_EQ(listed[1], "2\t2\ta\\x1b[2Jb\\x0ac\t" + file) << users.out.toStdString();
}

TEST(LexitoolAccounts, ADamagedCatalogueSaysWhy) {
    QTemporaryDir tmp;
    ASSERT_TRUE(QDir(tmp.path()).mkdir("Word"));
    const QString catalogue = tmp.path() + "/Word/System.mdb";
    ASSERT_TRUE(cUser(tmp.path()).CreateDocument(catalogue));
    QByteArray bytes = lexitest::readBytes(catalogue);
    // Writing -1 at byte 1222 must give an error that names the count -1 rather than a too-short
    // message.
    lexi::writeI32(bytes.data(), 1222, -1);
    lexitest::writeBytes(catalogue, bytes);
    const ToolRun r = lexitool({"users", catalogue});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("用户数-1不可能")) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains("too short"));
}

} // namespace
