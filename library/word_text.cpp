/*
 * Counts ASCII letters and words in a string, or builds a new string from it: dots collapsed to
 * spacing, a space after each character, or only what GBK stores in two bytes. Copying by
 * characterLength keeps surrogate pairs together.
 */
#include "library/word_text.h"

#include "library/debug_log.h"
#include "library/text_codec.h"

namespace {

// Compares code units with A-Z and a-z only, so accented or CJK letters count as neither letters
// nor spaces.
bool isAsciiLetter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

// A character together with its low surrogate, if it has one, so pairs are never split.
qsizetype characterLength(const QString& text, qsizetype i) {
    // A lone or final high surrogate gives 1, so nothing past the end is read.
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

} // namespace

int32_t GetWordLen(const QString& text) {
    write_file(QStringLiteral("GetWordLen in ") + text);
    int32_t count = 0;
    qsizetype wordLetters = 0;
    for (QChar c : text) {
        if (isAsciiLetter(c)) {
            ++wordLetters;
        } else if (c == u' ') {
            // Repeated spaces add nothing, as wordLetters is already 0; a tab is skipped like a
            // digit, so "a\tb" is one word.
            if (wordLetters > 0)
                ++count;
            wordLetters = 0;
        }
    }
    // Counts the last word, which has no space after it.
    if (wordLetters > 0)
        ++count;
    write_file(QStringLiteral("GetWordLen out ") + text);
    return count;
}

int32_t GetAWordLen(const QString& text) {
    write_file(QStringLiteral("GetAWordLen in ") + text);
    int32_t count = 0;
    for (QChar c : text)
        if (isAsciiLetter(c))
            ++count;
    write_file(QStringLiteral("GetAWordLen out ") + text);
    return count;
}

QString DeleDotChar(const QString& text) {
    write_file(QStringLiteral("DeleDotChar in ") + text);
    QString out;
    // Two spaces stand for the one kept dot, hence one extra slot: "a.b.c" gives "a  bc".
    out.reserve(text.size() + 1);
    bool seenDot = false;
    for (QChar c : text) {
        if (c != u'.') {
            out += c;
        } else if (!seenDot) {
            out += QStringLiteral("  ");
            seenDot = true;
        }
    }
    write_file(QStringLiteral("DeleDotChar out ") + text);
    return out;
}

QString InsertSpaceToWord(const QString& text) {
    write_file(QStringLiteral("InsertSpaceToWord in ") + text);
    QString out;
    out.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = characterLength(text, i);
        out += QStringView(text).mid(i, n);
        out += u' ';
        i += n;
    }
    write_file(QStringLiteral("InsertSpaceToWord out ") + text);
    return out;
}

QString ChineseCharsOnly(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = characterLength(text, i);
        const QString ch = text.mid(i, n);
        // What GBK cannot hold comes back as a one-byte "?", so it is dropped too.
        if (ch[0].unicode() >= 0x80 && lexi::gbkEncode(ch).size() == 2)
            out += ch;
        i += n;
    }
    return out;
}
