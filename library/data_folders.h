// Where the programs find the word library and keep their own files. A portable program folder
// holds everything in its Word folder, as it always has. An installed copy, whose program folder
// cannot be written, reads the library from its shared read-only data folder and keeps each
// account's catalogue, knowledge files and debug log in that account's own data folder.
#pragma once

#include <QString>

namespace lexi {

struct DataFolders {
    QString libraryFolder; // the seven library files; ends in "/"
    QString userFolder;    // "System.mdb" and the knowledge files; ends in "/"
    QString logFolder;     // "Debuglog.txt"; ends in "/"
    QString helpFile;      // "Lexipet.html"
    bool portable = true;

    // The folder a catalogue object takes: its library folder is this folder + "Word/".
    QString libraryParent() const;
    QString catalogueFile() const { return userFolder + QStringLiteral("System.mdb"); }
};

// The account's own data folder ("~/.local/share/lexipet/"), the same for all three programs.
QString defaultUserDataFolder();

// The folders for a program started from programFolder. installedDataFolder is where an install
// puts the library and the help page (unset: the one beside the program's install prefix).
DataFolders findDataFolders(const QString& programFolder,
                            const QString& userDataFolder = defaultUserDataFolder(),
                            const QString& installedDataFolder = QString());

} // namespace lexi
