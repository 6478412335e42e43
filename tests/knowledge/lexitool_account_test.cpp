// The account commands as a maintainer runs them.
#include "library/system_catalogue.h"
#include "tests/support/library_fixture.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ToolRun {
    int code = -1;
    QString out;
    QString err;
};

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
    ASSERT_EQ(lines.size(), 1 + 4 + 24);
    EXPECT_EQ(lines[0], "user\t李雷");
    EXPECT_EQ(lines[3], "lesson\t2\t2\t第二课\t我的第二课");
    EXPECT_EQ(lines[5], "list\t0\tSys1\t0\t");
    for (const ToolRun& r : {add, second, users, show})
        EXPECT_FALSE((r.out + r.err).contains("s3cr3t"));
}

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

    EXPECT_EQ(lexitool({"user-add", tmp.path()}).code, 2);
    EXPECT_EQ(lexitool({"user-add", tmp.path() + "/nowhere", "bob"}, "pw\n").code, 1);
    lexitest::writeBytes(tmp.path() + "/Word/bad.know", "garbage");
    EXPECT_EQ(lexitool({"knowledge", tmp.path() + "/Word/bad.know"}).code, 1);
    EXPECT_EQ(lexitool({"users", tmp.path() + "/Word/System.mdb"}).code, 1);
}

} // namespace
