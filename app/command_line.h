// Lexipet's few command-line options; the windowing platform's own (-platform …) pass through.
#pragma once

#include <QString>
#include <optional>

namespace lexi {

struct CommandLine {
    bool help = false;
    std::optional<bool> speech; // --speech / --no-speech: this run only
    // An argument that is neither one of the program's options nor one of Qt's (a mistyped
    // option such as "--spech" or "--speech=1"): the program says so with the usage and ends.
    QString error;
};

CommandLine parseCommandLine(int argc, const char* const* argv);
QString commandLineHelp();

} // namespace lexi
