// Lexipet's few command-line options; the windowing platform's own (-platform …) pass through.
#pragma once

#include <QString>
#include <optional>

namespace lexi {

struct CommandLine {
    bool help = false;
    std::optional<bool> speech; // --speech / --no-speech: this run only
};

CommandLine parseCommandLine(int argc, const char* const* argv);
QString commandLineHelp();

} // namespace lexi
