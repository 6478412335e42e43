/*
 * Splits the command line into the program's own options and the rest. --add-word and its word are
 * taken out first, so the word never reaches the checker for unknown arguments. What is left,
 * program name included, is checked for arguments that are neither the program's own nor accepted
 * by the checker, and then scanned for help and speech.
 */
#include "app/command_line.h"

#include "app/instance_channel.h"
#include "platform/qt_options.h"

#include <cstring>
#include <vector>

namespace lexi {

CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    // --add-word and the word after it first: the word is an argument of its own.
    std::vector<const char*> rest{argc > 0 ? argv[0] : "Lexipet"};
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        // The prefix test with the "=" catches "--add-word=WORD", while the full compare catches
        // the bare option; anything else, such as "--add-wordy", goes to the rest.
        if (std::strcmp(a, "--add-word") != 0 && std::strncmp(a, "--add-word=", 11) != 0) {
            rest.push_back(a);
            continue;
        }
        line.addWord = true;
        // The word after it, unless that is another option.
        if (a[10] == '=')
            line.word = QString::fromLocal8Bit(a + 11);
        else if (i + 1 < argc && argv[i + 1][0] != '-')
            line.word = QString::fromLocal8Bit(argv[++i]);
        line.word = line.word.trimmed();
        // An empty word passes this check, since only length and control characters are tested.
        if (const QString problem = requestWordProblem(line.word); !problem.isEmpty())
            line.addWordError = QStringLiteral("Lexipet --add-word: ") + problem;
    }
    const auto own = [](const char* a) {
        return !std::strcmp(a, "--help") || !std::strcmp(a, "-h") || !std::strcmp(a, "--speech") ||
               !std::strcmp(a, "--no-speech");
    };
    // Only the first argument that is rejected is named in the message.
    if (const char* unknown = unknownArgument(int(rest.size()), rest.data(), own))
        line.error = QStringLiteral("Lexipet: unknown option or argument: %1\n")
                         .arg(QString::fromLocal8Bit(unknown));
    // The last speech option wins: "--speech --no-speech" leaves speech false; with neither the
    // optional stays empty.
    for (const char* a : rest) {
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
        "       Lexipet --add-word [WORD]\n"
        "乐词仔: an English vocabulary trainer.\n"
        "\n"
        "  --speech      speak the words for this run (needs speech-dispatcher and espeak-ng)\n"
        "  --no-speech   no speech for this run\n"
        "  --add-word [WORD]\n"
        "                give WORD, or the text selected on the desktop when WORD is left out,\n"
        "                to the running Lexipet: it goes into the lesson \"生词本\" of the\n"
        "                account logged in there (bind this to a key of your desktop)\n"
        "  -h, --help    show this text\n"
        "\n"
        "Starting Lexipet while it runs brings its window to the front.\n"
        "\n"
        "Without either option speech follows the settings store: Enabled=1 in the [Speech]\n"
        "group of ~/.config/Zorq/Quillnest.conf (a portable copy: Quillnest.ini in its folder)\n"
        "switches it on; it is off by default.\n");
}

} // namespace lexi
