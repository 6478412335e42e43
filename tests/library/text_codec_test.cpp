/*
 * Checks the GBK helpers that turn text into fixed-width byte fields and back, and the
 * half-to-even rounding of integer divisions and doubles.
 */
#include "library/rounding.h"
#include "library/text_codec.h"

#include <gtest/gtest.h>

using namespace lexi;

TEST(TextCodec, RoundTripsChineseAndEnglish) {
    const QString text = QStringLiteral("中文 abc 乐词仔");
    const QByteArray bytes = gbkEncode(text);
    EXPECT_EQ(bytes.size(), 4 + 1 + 3 + 1 + 6); // two bytes a Chinese character
    EXPECT_EQ(bytes.left(2), QByteArray("\xD6\xD0"));
    EXPECT_EQ(gbkDecode(bytes), text);
}

TEST(TextCodec, CharacterGbkCannotHoldBecomesQuestionMark) {
    EXPECT_EQ(gbkEncode(QStringLiteral("a😀b")), QByteArray("a?b"));
    EXPECT_FALSE(gbkCanHold(QStringLiteral("a😀b")));
    EXPECT_TRUE(gbkCanHold(QStringLiteral("中文?")));
    EXPECT_TRUE(gbkCanHold(QString()));
}

TEST(TextCodec, FieldIsCutOnCharacterBoundaryAndPaddedWithSpaces) {
    struct Case {
        QString text;
        int width;
        QByteArray field;
    } cases[] = {
        {QStringLiteral("ab"), 5, QByteArray("ab   ")},
        {QStringLiteral("中文字"), 5, QByteArray("\xD6\xD0\xCE\xC4 ")}, // never half a character
        {QStringLiteral("中文字"), 6, QByteArray("\xD6\xD0\xCE\xC4\xD7\xD6")},
        {QStringLiteral("a中"), 2, QByteArray("a ")},
        {QStringLiteral("abcdef"), 4, QByteArray("abcd")},
        {QString(), 3, QByteArray("   ")},
    };
    // Fields are cut at whole characters and padded with spaces: for 'a中' at width 2, the two-byte
    // character does not fit in the one byte left, so a space takes its place.
    for (const Case& c : cases)
        EXPECT_EQ(textField(c.text, c.width), c.field) << c.text.toStdString();
}

TEST(TextCodec, CleanTextRemovesNulsAndTrimsOnlySpaces) {
    // Removing the NULs from '  a\0b \0 ' leaves '  ab  ', which trims to 'ab'; tabs are not
    // spaces and stay.
    EXPECT_EQ(cleanText(QString::fromUtf16(u"  a\0b \0 ", 8)), QStringLiteral("ab"));
    EXPECT_EQ(cleanText(QStringLiteral("\tx\t")), QStringLiteral("\tx\t"));
    const QByteArray raw("ab\0\0  ", 6);
    EXPECT_EQ(readCleanField(raw.constData(), raw.size()), QStringLiteral("ab"));
}

TEST(Rounding, HalvesGoToEven) {
    struct Case {
        int64_t num, den, expected;
    } cases[] = {{5, 2, 2},   {7, 2, 4},     {3, 2, 2},       {1, 2, 0},      {-1, 2, 0},
                 {-3, 2, -2}, {-1, 1000, 0}, {232, 58, 4},    {260, 58, 4},   {262, 58, 5},
                 {0, 8, 0},   {-8, 8, -1},   {2500, 1000, 2}, {3500, 1000, 4}};
    // 232/58 is exactly 4; 260/58 ≈ 4.48 rounds to 4 and 262/58 ≈ 4.52 to 5; only exact halves
    // such as -3/2 go to the even neighbour, -2.
    for (const Case& c : cases)
        EXPECT_EQ(roundHalfEvenDiv(c.num, c.den), c.expected) << c.num << "/" << c.den;
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(3.5), 4);
}
