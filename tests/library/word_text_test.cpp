/*
 * Checks the text helpers of word_text against fixed inputs: counting words and ASCII letters,
 * reshaping texts by dots and spaces, keeping only double-byte characters, and the trace lines
 * they write on entry and exit.
 */
#include "library/word_text.h"
#include "tests/support/trace_log.h"

#include <gtest/gtest.h>

TEST(WordText, CountsWordsOfAsciiLetters) {
    // Each row gives a text with its expected word count and letter count; for example "ice-cream
    // cone" counts 8 letters in "icecream" and 4 in "cone", 12 in all, and the hyphen does not
    // split a word, so it has 2 words.
    const struct {
        QString text;
        int32_t words;
        int32_t letters;
    } cases[] = {
        {"ice-cream cone", 2, 12},
        {"  ", 0, 0},
        {"a b", 2, 2},
        {"a1b", 1, 2},
        {"", 0, 0},
        {" a1 2  b ", 2, 2},       // a digit alone is no word
        {"a\tb", 1, 2},            // only a space ends a word
        {"苹果 apple", 1, 5},      // double-byte characters are skipped
        {"\uff21\uff22 Zz", 1, 2}, // full-width letters are no letters
        {"don't stop.", 2, 8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetWordLen(c.text), c.words) << c.text.toStdString();
        EXPECT_EQ(GetAWordLen(c.text), c.letters) << c.text.toStdString();
    }
}

TEST(WordText, ReshapesTexts) {
    // The expected strings fix the exact output, including how a final dot and a run of dots
    // change the length.
    EXPECT_EQ(DeleDotChar("a.b.c"), "a  bc");
    EXPECT_EQ(DeleDotChar("abc"), "abc");
    EXPECT_EQ(DeleDotChar("..."), "  ");
    EXPECT_EQ(DeleDotChar("n. 苹果."), "n   苹果");
    EXPECT_EQ(DeleDotChar(""), "");

    // Every character is followed by one space, the last one too, so "abc" becomes "a b c " and
    // the empty text stays empty.
    EXPECT_EQ(InsertSpaceToWord("abc"), "a b c ");
    EXPECT_EQ(InsertSpaceToWord(""), "");
    EXPECT_EQ(InsertSpaceToWord("苹果"), "苹 果 ");
    // A character outside the 16-bit range stays whole.
    EXPECT_EQ(InsertSpaceToWord(QString::fromUtf8("\xf0\x9f\x8d\x8e"
                                                  "a")),
              QString::fromUtf8("\xf0\x9f\x8d\x8e a "));
}

TEST(WordText, ChineseCharsOnlyKeepsDoubleByteCharacters) {
    // Full-width punctuation such as "，" and "。" stays, while ASCII letters, digits, the period,
    // the semicolon and spaces go.
    EXPECT_EQ(ChineseCharsOnly("n. 苹果;apple 1个，。"), "苹果个，。");
    EXPECT_EQ(ChineseCharsOnly("apple"), "");
    EXPECT_EQ(ChineseCharsOnly(""), "");
    // Characters GBK cannot hold are dropped like single-byte ones.
    EXPECT_EQ(ChineseCharsOnly(QString::fromUtf8("\xf0\x9f\x8d\x8e"
                                                 "果\u0e01")),
              "果");
}

// The log holds the lines written while it exists; ChineseCharsOnly writes none, so the expected
// list ends with InsertSpaceToWord.
TEST(WordText, TracesEntryAndExit) {
    lexitest::TraceLog log;
    GetWordLen("ice-cream cone");
    GetAWordLen("a1b");
    DeleDotChar("a.b.c");
    InsertSpaceToWord("abc");
    ChineseCharsOnly("中文");
    EXPECT_EQ(log.lines(),
              QStringList({"GetWordLen in ice-cream cone", "GetWordLen out ice-cream cone",
                           "GetAWordLen in a1b", "GetAWordLen out a1b", "DeleDotChar in a.b.c",
                           "DeleDotChar out a.b.c", "InsertSpaceToWord in abc",
                           "InsertSpaceToWord out abc"}));
}
