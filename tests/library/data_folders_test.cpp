#include "library/data_folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using lexi::DataFolders;
using lexi::findDataFolders;

namespace {

struct Layout {
    QTemporaryDir tmp;
    QString path(const QString& rel) const { return tmp.path() + QLatin1Char('/') + rel; }
    void mkdir(const QString& rel) const { ASSERT_TRUE(QDir().mkpath(path(rel))); }
};

} // namespace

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
    for (const QString& home : {l.path("home/lexipet"), QString()}) {
        const DataFolders f = findDataFolders(l.path("prog"), home);
        EXPECT_TRUE(f.portable);
        EXPECT_EQ(f.userFolder, l.path("prog/Word/"));
    }
}

TEST(DataFolders, ReadOnlyWordFolderSendsUserFilesToTheAccountsFolder) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes through any permission bits";
    Layout l;
    l.mkdir("prog/Word");
    QFile::setPermissions(l.path("prog/Word"), QFile::ReadOwner | QFile::ExeOwner);
    const DataFolders f = findDataFolders(l.path("prog"), l.path("home/lexipet"));
    QFile::setPermissions(l.path("prog/Word"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(f.portable);
    EXPECT_EQ(f.libraryFolder, l.path("prog/Word/"));
    EXPECT_EQ(f.userFolder, l.path("home/lexipet/Word/"));
    EXPECT_EQ(f.helpFile, l.path("prog/Lexipet.html"));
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
    for (const Case& c : cases)
        EXPECT_EQ(lexi::userDataFolderFrom(c.xdg, c.home), c.expected)
            << "XDG_DATA_HOME='" << c.xdg << "' HOME='" << c.home << "'";

    // The process's own environment goes through the same rule.
    const QByteArray oldXdg = qgetenv("XDG_DATA_HOME"), oldHome = qgetenv("HOME");
    qputenv("XDG_DATA_HOME", "relative");
    qunsetenv("HOME");
    const QString none = lexi::defaultUserDataFolder();
    qputenv("HOME", "/home/ann");
    const QString fromHome = lexi::defaultUserDataFolder();
    qputenv("XDG_DATA_HOME", oldXdg);
    qputenv("HOME", oldHome);
    EXPECT_EQ(none, QString());
    EXPECT_EQ(fromHome, "/home/ann/.local/share/lexipet/");
}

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
    for (int i = 0; i < 3; ++i)
        old[i].isNull() ? qunsetenv(names[i]) : qputenv(names[i], old[i]);
    EXPECT_TRUE(dataGone);
    EXPECT_EQ(config, "/abs/config");
    EXPECT_TRUE(cacheGone);
}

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
