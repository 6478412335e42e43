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

TEST(CommandLine, AddWordTakesTheWordAfterItOrTheSelection) {
    struct Case {
        std::vector<const char*> args;
        bool addWord;
        QString word;
        bool refused = false;
    };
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
    }
    EXPECT_TRUE(lexi::commandLineHelp().contains("--add-word [WORD]"));
}
