#include "app/command_line.h"

#include "settings/qt_options.h"

#include <cstring>

namespace lexi {

CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    const auto own = [](const char* a) {
        return !std::strcmp(a, "--help") || !std::strcmp(a, "-h") || !std::strcmp(a, "--speech") ||
               !std::strcmp(a, "--no-speech");
    };
    if (const char* unknown = unknownArgument(argc, argv, own))
        line.error = QStringLiteral("Lexipet: unknown option or argument: %1\n")
                         .arg(QString::fromLocal8Bit(unknown));
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h"))
            line.help = true;
        else if (!std::strcmp(a, "--speech"))
            line.speech = true;
        else if (!std::strcmp(a, "--no-speech"))
            line.speech = false;
    }
    return line;
}

QString commandLineHelp() {
    return QStringLiteral(
        "Usage: Lexipet [--speech | --no-speech] [Qt options such as -platform xcb]\n"
        "乐词仔: an English vocabulary trainer.\n"
        "\n"
        "  --speech      speak the words for this run (needs speech-dispatcher and espeak-ng)\n"
        "  --no-speech   no speech for this run\n"
        "  -h, --help    show this text\n"
        "\n"
        "Without either option speech follows the settings store: Enabled=1 in the [Speech]\n"
        "group of ~/.config/Zorq/Quillnest.conf (a portable copy: Quillnest.ini in its folder)\n"
        "switches it on; it is off by default.\n");
}

} // namespace lexi
