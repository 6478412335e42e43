/*
 * Checks command-line parsing: which of help, speech on or off, and --add-word with its word come
 * out of an argument list, and which arguments are refused and with what text. It also checks how
 * the built program itself exits on help and on a refusal. The first and last tests drive
 * parseCommandLine from tables of cases, while the middle one starts the program as a child
 * process.
 */
#include "app/command_line.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <vector>

TEST(CommandLine, SpeechOptionsHelpAndTheWindowSystemsOwnOptions) {
    struct Case {
        std::vector<const char*> args;
        bool help;
        // Left empty when neither speech option is given; otherwise it holds the last one's
        // choice.
        std::optional<bool> speech;
        const char* unknown; // the argument refused, if any
    };
    const Case cases[] = {
        {{"Lexipet"}, false, {}, nullptr},
        {{"Lexipet", "--speech"}, false, true, nullptr},
        {{"Lexipet", "--no-speech"}, false, false, nullptr},
        {{"Lexipet", "--speech", "--no-speech"}, false, false, nullptr}, // the last one counts
        {{"Lexipet", "-platform", "xcb", "--speech"}, false, true, nullptr},
        {{"Lexipet", "--platform", "offscreen", "-style=fusion", "-reverse"}, false, {}, nullptr},
        {{"Lexipet", "--help"}, true, {}, nullptr},
        {{"Lexipet", "-h", "--speech"}, true, true, nullptr},
        // Mistyped options and stray words are refused, never silently ignored.
        {{"Lexipet", "--speechless", "speech"}, false, {}, "--speechless"},
        {{"Lexipet", "--spech"}, false, {}, "--spech"},
        {{"Lexipet", "--speech=1"}, false, {}, "--speech=1"},
        {{"Lexipet", "-speech"}, false, {}, "-speech"},
        {{"Lexipet", "speech"}, false, {}, "speech"},
        {{"Lexipet", "-reverse=1"}, false, {}, "-reverse=1"},
        {{"Lexipet", "-platform"}, false, {}, "-platform"}, // its value is missing
    };
    for (const Case& c : cases) {
        const lexi::CommandLine line = lexi::parseCommandLine(int(c.args.size()), c.args.data());
        // The first argument after the program name labels a failing case.
        const std::string shown = c.args.size() > 1 ? c.args[1] : "";
        EXPECT_EQ(line.help, c.help) << shown;
        EXPECT_EQ(line.speech, c.speech) << shown;
        if (c.unknown)
            EXPECT_EQ(line.error,
                      QString("Lexipet: unknown option or argument: %1\n").arg(c.unknown));
        else
            EXPECT_TRUE(line.error.isEmpty()) << shown << ": " << line.error.toStdString();
    }
    const QString help = lexi::commandLineHelp();
    for (const char* text : {"--speech", "--no-speech", "--help", "[Speech]", "Enabled=1"})
        EXPECT_TRUE(help.contains(text)) << text;
}

// The program itself, without a display: help and refusals need none.
TEST(CommandLine, TheProgramRefusesAnUnknownOptionWithTheUsageAndNeedsNoDisplay) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without these variables there is no display to reach, so the cases show that help and
    // refusals finish before one is needed.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    struct Case {
        QStringList args;
        int code;
        bool usageOnStdout;
    };
    const Case cases[] = {
        {{"--help"}, 0, true},
        {{"--spech"}, 2, false},
        {{"--speech=1"}, 2, false},
    };
    for (const Case& c : cases) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(LEXIPET_PATH, c.args);
        // Twenty seconds are allowed for each run; a hang fails the case instead of blocking the
        // suite.
        ASSERT_TRUE(p.waitForFinished(20000)) << c.args.join(' ').toStdString();
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), c.code) << err.toStdString();
        // Help exits 0 with the usage on standard output; a refusal exits 2 with nothing there,
        // and standard error gets the error line followed by the usage.
        if (c.usageOnStdout) {
            EXPECT_TRUE(out.startsWith("Usage: Lexipet")) << out.toStdString();
        } else {
            EXPECT_TRUE(out.isEmpty());
            EXPECT_TRUE(err.startsWith("Lexipet: unknown option or argument: " + c.args[0] +
                                       "\nUsage: Lexipet"))
                << err.toStdString();
        }
    }
}

TEST(CommandLine, AddWordTakesTheWordAfterItOrTheSelection) {
    struct Case {
        std::vector<const char*> args;
        bool addWord;
        QString word;
        bool refused = false;
    };
    // 201 characters, which the parser refuses as a word.
    const std::string tooLong(201, 'a');
    const Case cases[] = {
        {{"Lexipet"}, false, ""},
        {{"Lexipet", "--add-word"}, true, ""},
        {{"Lexipet", "--add-word", "running"}, true, "running"},
        {{"Lexipet", "--add-word", "  ice cream "}, true, "ice cream"},
        {{"Lexipet", "--add-word=went"}, true, "went"},
        {{"Lexipet", "--add-word", "-platform", "xcb"}, true, ""},
        {{"Lexipet", "--add-word", "\xe5\x8d\x95\xe8\xaf\x8d"}, true, "单词"},
        {{"Lexipet", "--add-word", "two\nlines"}, true, "two\nlines", true},
        {{"Lexipet", "--add-word", tooLong.c_str()}, true, QString::fromStdString(tooLong), true},
    };
    for (const Case& c : cases) {
        const lexi::CommandLine line = lexi::parseCommandLine(int(c.args.size()), c.args.data());
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(line.addWord, c.addWord);
        EXPECT_EQ(line.word, c.word);
        EXPECT_EQ(!line.addWordError.isEmpty(), c.refused) << line.addWordError.toStdString();
        EXPECT_TRUE(line.error.isEmpty()) << "the word is no unknown argument";
    }
    const std::vector<const char*> mistyped{"Lexipet", "--add-word", "run", "--spech"};
    // A mistyped option after the word is refused as usual.
    EXPECT_EQ(lexi::parseCommandLine(4, mistyped.data()).error,
              "Lexipet: unknown option or argument: --spech\n");
    EXPECT_TRUE(lexi::commandLineHelp().contains("--add-word [WORD]"));
}
