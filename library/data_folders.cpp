#include "library/data_folders.h"

#include "library/file_utils.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace lexi {

namespace {

QString folderPath(const QString& path) {
    return AddPathBackslash(QDir::cleanPath(path));
}

// The data folder of an install, found from the program folder the way the install laid them
// out (bin/ and share/lexipet/ under one prefix).
QString installedBesideProgram(const QString& programFolder) {
    return QDir(programFolder).absoluteFilePath(QStringLiteral(LEXI_BIN_TO_DATA));
}

DataFolders portableFolders(const QString& programFolder) {
    DataFolders f;
    f.libraryFolder = programFolder + QStringLiteral("Word/");
    f.userFolder = f.libraryFolder;
    f.logFolder = programFolder;
    f.helpFile = programFolder + QStringLiteral("Lexipet.html");
    return f;
}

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

QString DataFolders::libraryParent() const {
    return QDir::cleanPath(libraryFolder + QStringLiteral(".."));
}

QString defaultUserDataFolder() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return base.isEmpty() ? QString() : folderPath(base + QStringLiteral("/lexipet"));
}

DataFolders findDataFolders(const QString& programFolder, const QString& userDataFolder,
                            const QString& installedDataFolder) {
    const QString program = folderPath(QDir(programFolder).absolutePath());
    const QFileInfo word(program + QStringLiteral("Word"));
    // A Word folder beside the program: portable when it can be written.
    if (word.isDir()) {
        if (word.isWritable() || userDataFolder.isEmpty())
            return portableFolders(program);
        return installedFolders(program + QStringLiteral("Word/"), program, userDataFolder);
    }
    const QString installed = folderPath(
        installedDataFolder.isEmpty() ? installedBesideProgram(program) : installedDataFolder);
    if (!userDataFolder.isEmpty() && QFileInfo(installed + QStringLiteral("Word")).isDir())
        return installedFolders(installed + QStringLiteral("Word/"), installed, userDataFolder);
    // Neither: start-up reports the missing library for the program folder, as it always has.
    return portableFolders(program);
}

} // namespace lexi
