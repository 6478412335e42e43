// Lexivault's command line: --help prints without opening a window (and without a display);
// a mistyped option is refused with the usage.
#include "vault/vault_command_line.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <vector>

// Parses argv arrays in-process. Both --help and -h set help, and "-platform offscreen" passes
// without error. Any other argument, an option or a bare file name, gives an error naming it.
TEST(VaultCommandLine, HelpAndRefusals) {
    struct Case {
        std::vector<const char*> args;
        bool help;
        const char* unknown;
    };
    const Case cases[] = {
        {{"Lexivault"}, false, nullptr},
        {{"Lexivault", "--help"}, true, nullptr},
        {{"Lexivault", "-h"}, true, nullptr},
        {{"Lexivault", "-platform", "offscreen"}, false, nullptr},
        {{"Lexivault", "--hlep"}, false, "--hlep"},
        {{"Lexivault", "System.mdb"}, false, "System.mdb"},
    };
    for (const Case& c : cases) {
        const lexi::VaultCommandLine line =
            lexi::parseVaultCommandLine(int(c.args.size()), c.args.data());
        EXPECT_EQ(line.help, c.help) << c.args.size();
        if (c.unknown)
            EXPECT_EQ(line.error,
                      QString("Lexivault: unknown option or argument: %1\n").arg(c.unknown));
        else
            EXPECT_TRUE(line.error.isEmpty()) << line.error.toStdString();
    }
}

// Runs the built program as a child process, since help must be printed before any window exists.
TEST(VaultCommandLine, TheProgramPrintsItsHelpWithoutAWindowOrADisplay) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With these variables removed, no display server or platform choice is available to the
    // child.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    QProcess help;
    help.setProcessEnvironment(env);
    help.start(LEXIVAULT_PATH, {"--help"});
    // A 20-second wait; a hang fails the assertion instead of blocking the suite.
    ASSERT_TRUE(help.waitForFinished(20000));
    EXPECT_EQ(help.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(help.exitCode(), 0) << help.readAllStandardError().toStdString();
    EXPECT_TRUE(QString::fromUtf8(help.readAllStandardOutput()).startsWith("Usage: Lexivault"));

    QProcess wrong;
    wrong.setProcessEnvironment(env);
    wrong.start(LEXIVAULT_PATH, {"--hlep"});
    ASSERT_TRUE(wrong.waitForFinished(20000));
    EXPECT_EQ(wrong.exitStatus(), QProcess::NormalExit);
    // An unknown option exits with 2 and puts the error line, then the usage, on stderr.
    EXPECT_EQ(wrong.exitCode(), 2);
    EXPECT_TRUE(QString::fromUtf8(wrong.readAllStandardError())
                    .startsWith("Lexivault: unknown option or argument: --hlep\nUsage: Lexivault"));
}
