// Lexivault: the standalone knowledge manager.
#include "library/data_folders.h"
#include "platform/platform_choice.h"
#include "vault/vault_command_line.h"
#include "vault/vault_startup.h"

#include <QApplication>
#include <QFont>
#include <cstdio>

int main(int argc, char** argv) {
    // Before any window system is needed, so --help works without a display.
    const lexi::VaultCommandLine line = lexi::parseVaultCommandLine(argc, argv);
    // Help is checked first, so it wins over an unknown argument given alongside it; the usage
    // goes to stdout and the program exits with 0.
    if (line.help) {
        std::fputs(lexi::vaultCommandLineHelp().toUtf8().constData(), stdout);
        return 0;
    }
    // An unknown argument prints its message followed by the usage on stderr, and the program
    // exits with 2.
    if (!line.error.isEmpty()) {
        std::fputs((line.error + lexi::vaultCommandLineHelp()).toUtf8().constData(), stderr);
        return 2;
    }
    lexi::ignoreRelativeBaseFolders();
    lexi::choosePlatform(argc, argv);
    QApplication app(argc, argv);
    // Text asking for the family "宋体" falls back, in order, to these families when it is not
    // installed.
    QFont::insertSubstitutions(QStringLiteral("宋体"), {QStringLiteral("Noto Serif CJK SC"),
                                                        QStringLiteral("Noto Sans CJK SC"),
                                                        QStringLiteral("DejaVu Serif")});
    lexi::VaultOptions options;
    options.programFolder = QCoreApplication::applicationDirPath();
    // Running exits with the event loop's code; AlreadyRunning exits with 0; Ended falls through
    // to exit with 1.
    switch (lexi::startVault(options)) {
    case lexi::VaultStart::Running: {
        const int code = app.exec();
        // Once the event loop has returned, the window is deleted and the instance lock is
        // released.
        lexi::endVault();
        return code;
    }
    case lexi::VaultStart::AlreadyRunning:
        return 0;
    case lexi::VaultStart::Ended:
        break;
    }
    return 1;
}
