/*
 * Table tests for DeleUnUseChar. Letters, digits, Chinese and a listed set of marks stay; other
 * characters are removed. A character the GBK encoding cannot hold becomes "?". Each case carries
 * a name, so a failure shows which rule broke.
 */
#include "desktop/strip_text.h"

#include <gtest/gtest.h>

TEST(DeleUnUseChar, KeepsLettersDigitsChineseAndTheListedMarks) {
    const struct {
        const char* what;
        QString in;
        QString out;
    } cases[] = {
        {"transcription marks survive", " [ai'di:a] ", " [ai'di:a] "},
        {"hyphen, underscore, tab, line breaks go", "[ai-d_i\t:\r\na]", "[aidi:a]"},
        {"meaning with a semicolon and a space", "苹果; 苹果树", "苹果; 苹果树"},
        {"every listed mark and the quote", "`~!@#$%^&*(){}[]:;'<>?,./|\\ \"",
         "`~!@#$%^&*(){}[]:;'<>?,./|\\ \""},
        {"plus and equals go", "a+b=c", "abc"},
        {"characters GBK cannot hold show as ?", "a\ud55c b\U0001F600", "a? b?"},
        {"pinyin letters GBK holds stay", "p\u012bng gu\u01d2", "p\u012bng gu\u01d2"},
        {"full-width Chinese marks are two-byte characters", "（名）：", "（名）："},
        {"NUL and other control characters go", QString("a") + QChar(0) + "\x01" + "b", "ab"},
        {"empty", "", ""},
    };
    // Each case's name is printed when its expectation fails.
    for (const auto& c : cases)
        EXPECT_EQ(lexi::DeleUnUseChar(c.in), c.out) << c.what;
}
