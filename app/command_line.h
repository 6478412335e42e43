// Lexipet's few command-line options; the windowing platform's own (-platform …) pass through.
#pragma once

#include <QString>
#include <optional>

namespace lexi {

struct CommandLine {
    bool help = false;
    std::optional<bool> speech; // --speech / --no-speech: this run only
    // --add-word [WORD] (or --add-word=WORD): the word for the running copy's "生词本"; without
    // one, the desktop's selection. A word that cannot be sent is refused here (addWordError).
    bool addWord = false;
    QString word;
    QString addWordError;
    // An argument that is neither one of the program's options nor one of Qt's (a mistyped
    // option such as "--spech" or "--speech=1"): the program says so with the usage and ends.
    QString error;
};

CommandLine parseCommandLine(int argc, const char* const* argv);
QString commandLineHelp();

} // namespace lexi
