/*
 * Sets help when -h or --help appears anywhere after the program name. Separately, it asks
 * unknownArgument for an argument that the own predicate does not claim; that argument becomes the
 * error, read in the local 8-bit encoding. The help text is a fixed block.
 */
#include "vault/vault_command_line.h"

#include "platform/qt_options.h"

#include <cstring>

namespace lexi {

VaultCommandLine parseVaultCommandLine(int argc, const char* const* argv) {
    VaultCommandLine line;
    const auto own = [](const char* a) {
        return !std::strcmp(a, "--help") || !std::strcmp(a, "-h");
    };
    // Index 0 is the program name. An unknown argument does not stop the scan for help.
    for (int i = 1; i < argc; ++i)
        if (own(argv[i]))
            line.help = true;
    if (const char* unknown = unknownArgument(argc, argv, own))
        line.error = QStringLiteral("Lexivault: unknown option or argument: %1\n")
                         .arg(QString::fromLocal8Bit(unknown));
    return line;
}

QString vaultCommandLineHelp() {
    return QStringLiteral(
        "Usage: Lexivault [Qt options such as -platform xcb]\n"
        "乐词仔个人知识库管理器: edits a learner's custom lessons without the study program.\n"
        "\n"
        "  -h, --help    show this text\n"
        "\n"
        "It opens the catalogue Word/System.mdb beside the program (an installed copy: the one\n"
        "in ~/.local/share/lexipet/Word), or asks for one.\n");
}

} // namespace lexi
