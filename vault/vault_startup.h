// Lexivault's start-up: one copy at a time, the catalogue beside the program (or asked for),
// then the window. The options carry the folders and the lock file so tests run it on a
// temporary folder.
#pragma once

#include "library/data_folders.h"

#include <QString>
#include <optional>

class frmLexivault;

namespace lexi {

struct VaultOptions {
    // The program folder (the executable's folder; tests pass a temporary one).
    QString programFolder;
    // The account's own data folder, where an installed copy finds the catalogue.
    QString userDataFolder = defaultUserDataFolder();
    // The single-instance lock; unset means "Lexivault.lock" in the user's runtime folder, an
    // empty path means no lock.
    std::optional<QString> lockFile;
};

enum class VaultStart {
    Running,        // the window is up; the event loop drives the program now
    AlreadyRunning, // another copy runs: ended silently
    Ended,          // the catalogue was not given or could not be loaded
};

VaultStart startVault(const VaultOptions& options);
// The window while the program runs, or null.
frmLexivault* vaultWindow();
// Deletes the window (its knowledge base lets go of its file) and releases the instance lock.
void endVault();

} // namespace lexi
