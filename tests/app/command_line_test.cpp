#include "app/command_line.h"

#include <gtest/gtest.h>
#include <vector>

TEST(CommandLine, SpeechOptionsHelpAndTheWindowSystemsOwnOptions) {
    struct Case {
        std::vector<const char*> args;
        bool help;
        std::optional<bool> speech;
    };
    const Case cases[] = {
        {{"Lexipet"}, false, {}},
        {{"Lexipet", "--speech"}, false, true},
        {{"Lexipet", "--no-speech"}, false, false},
        {{"Lexipet", "--speech", "--no-speech"}, false, false}, // the last one counts
        {{"Lexipet", "-platform", "xcb", "--speech"}, false, true},
        {{"Lexipet", "--help"}, true, {}},
        {{"Lexipet", "-h", "--speech"}, true, true},
        {{"Lexipet", "--speechless", "speech"}, false, {}},
    };
    for (const Case& c : cases) {
        const lexi::CommandLine line = lexi::parseCommandLine(int(c.args.size()), c.args.data());
        EXPECT_EQ(line.help, c.help) << c.args.size();
        EXPECT_EQ(line.speech, c.speech) << c.args.size();
    }
    const QString help = lexi::commandLineHelp();
    for (const char* text : {"--speech", "--no-speech", "--help", "[Speech]", "Enabled=1"})
        EXPECT_TRUE(help.contains(text)) << text;
}
