/*
 * Works out where the word library, the account's own files, the debug log and the help page live
 * for a program started from a given folder. findDataFolders first looks for a Word folder beside
 * the program. A writable one makes everything portable. A read-only one keeps the library there
 * and moves the account's files to its data folder. Without one, the install's data folder is
 * tried instead. Every folder field it fills ends in a slash, so callers append file names
 * directly.
 */
#include "library/data_folders.h"

#include "library/file_utils.h"

#include <QDir>
#include <QFileInfo>

namespace lexi {

namespace {

// cleanPath drops duplicate and trailing separators, then exactly one slash is put back:
// "/opt/x//bin/" becomes "/opt/x/bin/", and an empty path becomes "/".
QString folderPath(const QString& path) {
    return AddPathBackslash(QDir::cleanPath(path));
}

// The data folder of an install, found from the program folder the way the install laid them
// out (bin/ and share/lexipet/ under one prefix).
QString installedBesideProgram(const QString& programFolder) {
    // absoluteFilePath resolves the relative path against programFolder but does not clean it, so
    // the caller passes the result through folderPath.
    return QDir(programFolder).absoluteFilePath(QStringLiteral(LEXI_BIN_TO_DATA));
}

// programFolder must already end in a slash, as findDataFolders makes it; portable keeps its
// default of true.
DataFolders portableFolders(const QString& programFolder) {
    DataFolders f;
    f.libraryFolder = programFolder + QStringLiteral("Word/");
    f.userFolder = f.libraryFolder;
    f.logFolder = programFolder;
    f.helpFile = programFolder + QStringLiteral("Lexipet.html");
    return f;
}

// libraryFolder and helpFolder must already end in a slash; only the account's files and the log
// move to userDataFolder.
DataFolders installedFolders(const QString& libraryFolder, const QString& helpFolder,
                             const QString& userDataFolder) {
    DataFolders f;
    f.libraryFolder = libraryFolder;
    f.userFolder = folderPath(userDataFolder) + QStringLiteral("Word/");
    f.logFolder = folderPath(userDataFolder);
    f.helpFile = helpFolder + QStringLiteral("Lexipet.html");
    f.portable = false;
    return f;
}

} // namespace

// libraryFolder ends in a slash, so "/opt/data/Word/" plus ".." cleans to "/opt/data", with no
// trailing slash.
QString DataFolders::libraryParent() const {
    return QDir::cleanPath(libraryFolder + QStringLiteral(".."));
}

// With XDG_DATA_HOME "data" (relative) and HOME "/home/u", the first test fails and the result is
// "/home/u/.local/share/lexipet/".
QString userDataFolderFrom(const QString& xdgDataHome, const QString& home) {
    if (!xdgDataHome.isEmpty() && QDir::isAbsolutePath(xdgDataHome))
        return folderPath(xdgDataHome + QStringLiteral("/lexipet"));
    if (!home.isEmpty() && QDir::isAbsolutePath(home))
        return folderPath(home + QStringLiteral("/.local/share/lexipet"));
    return {};
}

QString defaultUserDataFolder() {
    return userDataFolderFrom(qEnvironmentVariable("XDG_DATA_HOME"), qEnvironmentVariable("HOME"));
}

QString noUserDataFolderMessage() {
    return QStringLiteral("no data folder for this account: HOME is not set to an absolute "
                          "path and XDG_DATA_HOME is not an absolute path either; set one of "
                          "them (the files go to $XDG_DATA_HOME/lexipet or "
                          "$HOME/.local/share/lexipet)");
}

QString noUserDataFolderMessageChinese() {
    return QStringLiteral("找不到保存本用户文件的数据文件夹:环境变量 HOME 没有设为绝对路径,"
                          "XDG_DATA_HOME 也不是绝对路径.\n请设置其中之一(文件保存在 "
                          "$XDG_DATA_HOME/lexipet 或 $HOME/.local/share/lexipet),"
                          "然后重新启动.");
}

// The value alone cannot tell unset from set-but-empty, hence the IsSet test; an empty value is
// set and not absolute, so it is removed too.
void ignoreRelativeBaseFolders() {
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                             "XDG_RUNTIME_DIR"}) {
        const QString value = qEnvironmentVariable(name);
        if (qEnvironmentVariableIsSet(name) && !QDir::isAbsolutePath(value))
            qunsetenv(name);
    }
}

DataFolders findDataFolders(const QString& programFolder, const QString& userDataFolder,
                            const QString& installedDataFolder) {
    // Made absolute and slash-ended, so the "Word" and "Word/" concatenations below form real
    // paths.
    const QString program = folderPath(QDir(programFolder).absolutePath());
    const QFileInfo word(program + QStringLiteral("Word"));
    // A Word folder beside the program: portable when it can be written.
    if (word.isDir()) {
        if (word.isWritable())
            return portableFolders(program);
        // With a read-only Word folder and no account folder, the portable folders come back
        // flagged, so the caller reports the missing data folder.
        if (userDataFolder.isEmpty()) {
            DataFolders f = portableFolders(program);
            f.noUserDataFolder = true;
            return f;
        }
        return installedFolders(program + QStringLiteral("Word/"), program, userDataFolder);
    }
    // An explicitly given install folder wins over the one derived from the program's location.
    const QString installed = folderPath(
        installedDataFolder.isEmpty() ? installedBesideProgram(program) : installedDataFolder);
    const bool haveInstalled = QFileInfo(installed + QStringLiteral("Word")).isDir();
    if (haveInstalled && !userDataFolder.isEmpty())
        return installedFolders(installed + QStringLiteral("Word/"), installed, userDataFolder);
    // Neither: start-up reports the missing library for the program folder, as it always has.
    DataFolders f = portableFolders(program);
    // Flagged only when an installed library exists but the account has no folder; otherwise the
    // caller reports a missing library under the program folder.
    f.noUserDataFolder = haveInstalled;
    return f;
}

} // namespace lexi
