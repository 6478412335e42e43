// Lexipet: the study program.
#include "app/startup.h"
#include "library/data_folders.h"
#include "settings/platform_choice.h"
#include "widgets/window_helpers.h"

#include <QApplication>

int main(int argc, char** argv) {
    lexi::ignoreRelativeBaseFolders();
    lexi::choosePlatform(argc, argv);
    QApplication app(argc, argv);
    // The program ends only through the study window's exit handler.
    app.setQuitOnLastWindowClosed(false);
    lexi::installFontSubstitutions();

    lexi::StartupOptions options;
    options.programFolder = QCoreApplication::applicationDirPath();
    switch (lexi::Main(options)) {
    case lexi::StartupResult::Running:
        return app.exec();
    case lexi::StartupResult::AlreadyRunning:
        return 0;
    case lexi::StartupResult::Ended:
        break;
    }
    return 1;
}
