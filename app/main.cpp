// Lexipet: the study program.
#include "app/command_line.h"
#include "app/startup.h"
#include "library/data_folders.h"
#include "platform/platform_choice.h"
#include "widgets/window_helpers.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    // Before any window system is needed, so --help works without a display.
    const lexi::CommandLine line = lexi::parseCommandLine(argc, argv);
    if (line.help) {
        std::fputs(lexi::commandLineHelp().toUtf8().constData(), stdout);
        return 0;
    }
    // A mistyped option is not ignored: the learner would think it took effect.
    if (!line.error.isEmpty()) {
        std::fputs((line.error + lexi::commandLineHelp()).toUtf8().constData(), stderr);
        return 2;
    }
    if (!line.addWordError.isEmpty()) {
        std::fputs((line.addWordError + u'\n').toUtf8().constData(), stderr);
        return 2;
    }
    lexi::ignoreRelativeBaseFolders();
    lexi::choosePlatform(argc, argv);
    QApplication app(argc, argv);
    // The program ends only through the study window's exit handler.
    app.setQuitOnLastWindowClosed(false);
    lexi::installFontSubstitutions();

    lexi::StartupOptions options;
    options.programFolder = QCoreApplication::applicationDirPath();
    options.speech = line.speech;
    if (line.addWord)
        options.request = {lexi::InstanceRequest::Kind::AddWord,
                           line.word.isEmpty() ? std::nullopt : std::optional(line.word)};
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
