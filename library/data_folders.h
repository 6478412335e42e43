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
    // No usable data folder of the account's own (no HOME, nor an absolute XDG_DATA_HOME)
    // where an installed copy would need one: the folders above are the program folder's, and
    // a caller should say what is missing rather than that the program folder lacks a library.
    bool noUserDataFolder = false;

    // The folder a catalogue object takes: its library folder is this folder + "Word/".
    QString libraryParent() const;
    QString catalogueFile() const { return userFolder + QStringLiteral("System.mdb"); }
};

// The account's own data folder ("~/.local/share/lexipet/"), the same for all three programs;
// empty when there is none to be had.
QString defaultUserDataFolder();

// The same from the two variables it is found from: $XDG_DATA_HOME/lexipet/ when that is an
// absolute path (a relative or empty one is ignored, as the desktop's base-directory rules
// say), else $HOME/.local/share/lexipet/ when HOME is an absolute path, else empty (never
// "/.local/share" or a folder under the current directory).
QString userDataFolderFrom(const QString& xdgDataHome, const QString& home);

// What a program says when an installed copy has no data folder for the account: for the
// command line, and in Chinese for the windows.
QString noUserDataFolderMessage();
QString noUserDataFolderMessageChinese();

// Removes the desktop's base-folder variables (XDG_DATA_HOME, XDG_CONFIG_HOME, ...) that hold
// a relative path from this process's environment: they are to be ignored, and Qt would
// otherwise use them under the current folder. Called first thing by both programs.
void ignoreRelativeBaseFolders();

// The folders for a program started from programFolder. installedDataFolder is where an install
// puts the library and the help page (unset: the one beside the program's install prefix).
DataFolders findDataFolders(const QString& programFolder,
                            const QString& userDataFolder = defaultUserDataFolder(),
                            const QString& installedDataFolder = QString());

} // namespace lexi
