/*
 * Filters text for a word strip, keeping ASCII letters and digits, double-byte code-page
 * characters and a fixed punctuation set, and measures the height of one laid-out line.
 */
#include "desktop/strip_text.h"

#include "library/debug_log.h"
#include "library/text_codec.h"

#include <QList>
#include <QTextLayout>
#include <cmath>

namespace lexi {

namespace {

// 29 characters, the full stop twice as the list has always had it.
constexpr char kKept[] = "`~!@#$%^&*(){}[]:;'<>?,./|\\. ";
static_assert(sizeof(kKept) - 1 == 29);

bool asciiAlnum(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

} // namespace

QString DeleUnUseChar(const QString& text) {
    write_file(QStringLiteral("clsEngWord->DeleUnUseChar in "));
    QString out;
    out.reserve(text.size());
    // Walks whole code points, so a character outside the Basic Multilingual Plane is tested as
    // one and gives at most one "?".
    for (const uint c32 : text.toUcs4()) {
        const char32_t c = c32;
        if (asciiAlnum(c)) {
            out += QChar(static_cast<char16_t>(c));
            continue;
        }
        // The character as the Chinese code page has it: two bytes, one byte, or "?".
        const QString one = QString::fromUcs4(&c, 1);
        if (!gbkCanHold(one)) {
            out += u'?';
            continue;
        }
        const QByteArray code = gbkEncode(one);
        // A first byte of 0x80 or above marks a double-byte character, which is decoded back so
        // the output keeps the same character.
        if (code.size() == 2 && static_cast<unsigned char>(code[0]) >= 0x80) {
            out += gbkDecode(code);
            continue;
        }
        if (code.size() != 1)
            continue;
        const unsigned char b = static_cast<unsigned char>(code[0]);
        // 34, the double quote, is kept besides the list.
        if (b == 34 || (b < 128 && b != 0 && std::char_traits<char>::find(kKept, 29, char(b))))
            out += QChar(b);
    }
    write_file(QStringLiteral("clsEngWord->DeleUnUseChar out "));
    return out;
}

int lineHeight(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    // Text with no valid line gives 0. The fractional height is rounded up so the line is never
    // cut: 13.2 gives 14.
    return static_cast<int>(std::ceil(line.isValid() ? line.height() : 0));
}

} // namespace lexi
