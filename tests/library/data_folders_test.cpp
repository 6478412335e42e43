/*
 * Tests how findDataFolders chooses where the word library, the user's files, the log and the help
 * page live, given the program folder, a home data folder and an optional shared folder. A
 * writable Word folder beside the program keeps everything there (portable). A shared library,
 * whether passed in or found beside the program's prefix, moves user files and the log to the home
 * folder. Other tests check how XDG_DATA_HOME and HOME become that home folder, and how relative
 * base-folder variables are dropped. Each test builds its layout under a temporary folder through
 * Layout.
 */
#include "library/data_folders.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using lexi::DataFolders;
using lexi::findDataFolders;

namespace {

// Owns one test's temporary folder: path joins a relative path onto it, and mkdir creates that
// path with its parents, recording a fatal failure if it cannot.
struct Layout {
    QTemporaryDir tmp;
    QString path(const QString& rel) const { return tmp.path() + QLatin1Char('/') + rel; }
    void mkdir(const QString& rel) const { ASSERT_TRUE(QDir().mkpath(path(rel))); }
};

} // namespace

// The Word folder beside the program exists and is writable, so library and user files share it.
// The log and help page sit in the program folder, and libraryParent has no trailing slash.
TEST(DataFolders, WritableWordFolderKeepsEverythingInTheProgramFolder) {
    Layout l;
    l.mkdir("prog/Word");
    const DataFolders f = findDataFolders(l.path("prog"), l.path("home/lexipet"));
    EXPECT_TRUE(f.portable);
    EXPECT_EQ(f.libraryFolder, l.path("prog/Word/"));
    EXPECT_EQ(f.userFolder, l.path("prog/Word/"));
    EXPECT_EQ(f.catalogueFile(), l.path("prog/Word/System.mdb"));
    EXPECT_EQ(f.logFolder, l.path("prog/"));
    EXPECT_EQ(f.helpFile, l.path("prog/Lexipet.html"));
    EXPECT_EQ(f.libraryParent(), l.path("prog"));
}

// With a shared folder as third argument, the library and help page come from it, while user files
// and the log go under the home folder given second.
TEST(DataFolders, InstalledCopyReadsTheSharedLibraryAndWritesTheAccountsFolder) {
    Layout l;
    l.mkdir("usr/bin");
    l.mkdir("usr/share/lexipet/Word");
    const DataFolders f =
        findDataFolders(l.path("usr/bin"), l.path("home/lexipet"), l.path("usr/share/lexipet"));
    EXPECT_FALSE(f.portable);
    EXPECT_EQ(f.libraryFolder, l.path("usr/share/lexipet/Word/"));
    EXPECT_EQ(f.libraryParent(), l.path("usr/share/lexipet"));
    EXPECT_EQ(f.userFolder, l.path("home/lexipet/Word/"));
    EXPECT_EQ(f.logFolder, l.path("home/lexipet/"));
    EXPECT_EQ(f.helpFile, l.path("usr/share/lexipet/Lexipet.html"));
}

// With no third argument, the shared library is still found under share/lexipet beside the
// program's bin folder.
TEST(DataFolders, InstalledLibraryIsFoundBesideTheProgramsPrefix) {
    Layout l;
    l.mkdir("prefix/bin");
    l.mkdir("prefix/share/lexipet/Word");
    const DataFolders f = findDataFolders(l.path("prefix/bin"), l.path("home/lexipet"));
    EXPECT_FALSE(f.portable);
    EXPECT_EQ(f.libraryFolder, l.path("prefix/share/lexipet/Word/"));
}

TEST(DataFolders, NoLibraryAnywhereStaysWithTheProgramFolder) {
    // Start-up then says the library is missing, naming the program folder's Word.
    Layout l;
    l.mkdir("prog");
    // An empty home must not change the choice: still portable, with user files in prog/Word/ even
    // though no Word folder was created.
    for (const QString& home : {l.path("home/lexipet"), QString()}) {
        const DataFolders f = findDataFolders(l.path("prog"), home);
        EXPECT_TRUE(f.portable);
        EXPECT_EQ(f.userFolder, l.path("prog/Word/"));
    }
}

TEST(DataFolders, ReadOnlyWordFolderSendsUserFilesToTheAccountsFolder) {
    // Decided in a child, as an unprivileged user when the tests run as root (root writes
    // through any permission bits); the child owns the layout, so its Word folder is read-only
    // to it only through the bits taken away here.
    Layout l;
    l.mkdir("prog/Word");
    const uid_t nobody = 65534;
    if (geteuid() == 0) {
        // As root, the temporary root, prog and Word are handed to this uid, so the child owns
        // them after switching to it.
        for (const char* rel : {"", "prog", "prog/Word"})
            ASSERT_EQ(::chown(QFile::encodeName(l.path(rel)).constData(), nobody, nobody), 0)
                << rel;
    }
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const QByteArray word = QFile::encodeName(l.path("prog/Word"));
    // The child reports its findings as text lines through the pipe, since test failures raised
    // inside a forked child never reach this process's results.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0))
            _exit(3);
        // 0500 takes write permission away from the owner, who is now the child itself.
        if (::chmod(word.constData(), 0500) != 0)
            _exit(4);
        // Really unwritable for this process, or the test proves nothing.
        const bool writable = ::access(word.constData(), W_OK) == 0;
        const DataFolders f = findDataFolders(l.path("prog"), l.path("home/lexipet"));
        ::chmod(word.constData(), 0700);
        const QByteArray answer =
            (QStringList{writable ? "writable" : "read-only", f.portable ? "portable" : "installed",
                         f.libraryFolder, f.userFolder, f.helpFile}
                 .join('\n'))
                .toUtf8();
        // A short write exits with 5, so the parent can tell a lost answer from a wrong one.
        const bool sent = ::write(fds[1], answer.constData(), answer.size()) == answer.size();
        _exit(sent ? 0 : 5);
    }
    ::close(fds[1]);
    QByteArray answer;
    char buffer[4096];
    // Reading ends at end of file, which comes only once the child exits, because this process has
    // already closed its own write end.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, n);
    ::close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "3: no unprivileged user, 4: chmod, 5: pipe";
    const QStringList f = QString::fromUtf8(answer).split('\n');
    ASSERT_EQ(f.size(), 5) << answer.toStdString();
    // If the folder was still writable, the answers below would prove nothing, so the test stops
    // here.
    ASSERT_EQ(f[0].toStdString(), "read-only");
    EXPECT_EQ(f[1].toStdString(), "installed");
    // Read-only Word: not portable, the library is still read from prog/Word/, user files go under
    // home, and the help page stays beside the program.
    EXPECT_EQ(f[2].toStdString(), l.path("prog/Word/").toStdString());
    EXPECT_EQ(f[3].toStdString(), l.path("home/lexipet/Word/").toStdString());
    EXPECT_EQ(f[4].toStdString(), l.path("prog/Lexipet.html").toStdString());
}

TEST(DataFolders, EnvironmentTable) {
    // A relative or empty XDG_DATA_HOME is ignored; no absolute HOME either: no folder at all,
    // never one under the current directory or "/.local/share".
    struct Case {
        const char* xdg;
        const char* home;
        QString expected;
    } cases[] = {
        {"/x/data", "/home/ann", "/x/data/lexipet/"},
        {"/x/data/", "/home/ann", "/x/data/lexipet/"},
        {"", "/home/ann", "/home/ann/.local/share/lexipet/"},
        {"data", "/home/ann", "/home/ann/.local/share/lexipet/"},
        {"./data", "/home/ann", "/home/ann/.local/share/lexipet/"},
        {"/x/data", "", "/x/data/lexipet/"},
        {"", "", QString()},
        {"data", "", QString()},
        {"", "home/ann", QString()},
        {"data", "home/ann", QString()},
    };
    // A trailing slash is not doubled: /x/data/ gives /x/data/lexipet/.
    for (const Case& c : cases)
        EXPECT_EQ(lexi::userDataFolderFrom(c.xdg, c.home), c.expected)
            << "XDG_DATA_HOME='" << c.xdg << "' HOME='" << c.home << "'";

    // The process's own environment goes through the same rule.
    const QByteArray oldXdg = qgetenv("XDG_DATA_HOME"), oldHome = qgetenv("HOME");
    qputenv("XDG_DATA_HOME", "relative");
    qunsetenv("HOME");
    // A relative XDG_DATA_HOME with HOME unset gives no folder; HOME alone then supplies
    // .local/share.
    const QString none = lexi::defaultUserDataFolder();
    qputenv("HOME", "/home/ann");
    const QString fromHome = lexi::defaultUserDataFolder();
    qputenv("XDG_DATA_HOME", oldXdg);
    qputenv("HOME", oldHome);
    EXPECT_EQ(none, QString());
    EXPECT_EQ(fromHome, "/home/ann/.local/share/lexipet/");
}

// Relative or empty base variables are unset and absolute ones kept: data and the empty cache go,
// /abs/config stays.
TEST(DataFolders, RelativeBaseFolderVariablesLeaveTheEnvironment) {
    const char* names[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"};
    QByteArray old[3];
    for (int i = 0; i < 3; ++i)
        old[i] = qgetenv(names[i]);
    qputenv("XDG_DATA_HOME", "data");
    qputenv("XDG_CONFIG_HOME", "/abs/config");
    qputenv("XDG_CACHE_HOME", "");
    lexi::ignoreRelativeBaseFolders();
    const bool dataGone = !qEnvironmentVariableIsSet("XDG_DATA_HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    const bool cacheGone = !qEnvironmentVariableIsSet("XDG_CACHE_HOME");
    // isNull tells an unset variable from one set but empty, so an unset one is unset again rather
    // than set to empty.
    for (int i = 0; i < 3; ++i)
        old[i].isNull() ? qunsetenv(names[i]) : qputenv(names[i], old[i]);
    EXPECT_TRUE(dataGone);
    EXPECT_EQ(config, "/abs/config");
    EXPECT_TRUE(cacheGone);
}

// With no home, noUserDataFolder is set and the user folder falls back under the program folder.
// With a home, it stays false.
TEST(DataFolders, InstalledLibraryWithoutADataFolderSaysSo) {
    Layout l;
    l.mkdir("prefix/bin");
    l.mkdir("prefix/share/lexipet/Word");
    const DataFolders f =
        findDataFolders(l.path("prefix/bin"), QString(), l.path("prefix/share/lexipet"));
    EXPECT_TRUE(f.noUserDataFolder);
    EXPECT_TRUE(f.userFolder.startsWith(l.path("prefix/bin"))) << "nothing outside the program";
    const DataFolders withHome = findDataFolders(l.path("prefix/bin"), l.path("home/lexipet"),
                                                 l.path("prefix/share/lexipet"));
    EXPECT_FALSE(withHome.noUserDataFolder);
}
