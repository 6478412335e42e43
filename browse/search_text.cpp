/*
 * Sorts search text into Chinese, English or other, and strips a meaning's trailing part-of-speech
 * label so an end match can ignore it.
 */
#include "browse/search_text.h"

#include <QRegularExpression>

namespace lexi {

namespace {

bool isChineseCharacter(QChar c) {
    // The CJK Unified Ideographs, Extension A and Compatibility Ideographs blocks; characters
    // beyond the BMP arrive as surrogate units and never match.
    const char16_t u = c.unicode();
    return (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF) ||
           (u >= 0xF900 && u <= 0xFAFF);
}

bool isLatinLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

} // namespace

TextKind textKindOf(const QString& text) {
    bool letters = false;
    for (QChar c : text) {
        // One Chinese character decides at once, whatever else the text holds: "abc中" is Chinese,
        // "a1" English, "12 " other.
        if (isChineseCharacter(c))
            return TextKind::Chinese;
        letters = letters || isLatinLetter(c);
    }
    return letters ? TextKind::English : TextKind::Other;
}

QString withoutPartOfSpeech(const QString& meaning) {
    // " (n.)", " (vt. & vi.)", " (a.,adv.)", " (n./v.)" at the very end, as the library writes
    // them after a meaning's last senses.
    static const QRegularExpression label(
        QStringLiteral("\\s*\\((?:[a-z]+\\s*\\.)(?:\\s*[&,/]\\s*[a-z]+\\s*\\.)*\\)\\s*$"));
    const QRegularExpressionMatch m = label.match(meaning);
    // capturedStart includes the spaces before the bracket, so "放弃 (vt.)" loses " (vt.)" whole.
    return m.hasMatch() ? meaning.left(m.capturedStart()) : meaning;
}

bool meaningEndsWith(const QString& meaning, const QString& query) {
    return meaning.endsWith(query) || withoutPartOfSpeech(meaning).endsWith(query);
}

} // namespace lexi
