// Lexivault's command line: only --help; the windowing platform's own options (-platform …)
// pass through. Read before the window system starts, so --help needs no display.
#pragma once

#include <QString>

namespace lexi {

struct VaultCommandLine {
    bool help = false;
    // An argument that is neither --help nor one of Qt's options: said with the usage.
    QString error;
};

VaultCommandLine parseVaultCommandLine(int argc, const char* const* argv);
QString vaultCommandLineHelp();

} // namespace lexi
