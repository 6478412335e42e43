/*
 * Turns the library's transcription code into IPA in one pass, mapping each code character by
 * itself and by its neighbours, then collapsing spaces.
 */
#include "wordlists/ipa_transcription.h"

namespace lexi {

QString transcriptionIpa(const QString& code) {
    QString out;
    const qsizetype n = code.size();
    // Returns u'\0' outside the text, so looking before the first character or past the last one
    // matches no case.
    const auto at = [&](qsizetype i) { return i >= 0 && i < n ? code[i].unicode() : u'\0'; };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = at(i);
        const char16_t next = at(i + 1);
        switch (c) {
        case u'a':
        // Example: "ai" gives a here, then the i case gives ɪ, so aɪ; "1" is always ɑː.
        case u'1': // drawn with the ɑː picture
            // "ai" and "au" are the diphthongs; "a" alone is ɑː.
            out += (c == u'a' && (next == u'i' || next == u'u')) ? QStringLiteral("a")
                                                                 : QStringLiteral("ɑː");
            break;
        case u'i':
            // The ':' that follows adds ː by itself, so "i:" becomes iː.
            out += next == u':' ? QStringLiteral("i") : QStringLiteral("ɪ");
            break;
        case u'u':
            out += next == u':' ? QStringLiteral("u") : QStringLiteral("ʊ");
            break;
        case u'0':
            out += QStringLiteral("θ");
            break;
        case u'2':
            out += QStringLiteral("ʌ");
            break;
        case u'3':
            // ɜ after e: "eə" is the code "4", so "e3" was e + ɜ.
            out += at(i - 1) == u'e' ? QStringLiteral("ɜ") : QStringLiteral("ə");
            break;
        case u'4':
            out += QStringLiteral("eə");
            break;
        case u'5':
            out += QStringLiteral("æ");
            break;
        case u'6':
            // The d before it passes through the default case, so "d6" becomes dʒ.
            out += at(i - 1) == u'd' ? QStringLiteral("ʒ") : QStringLiteral("ɔ");
            break;
        case u'7':
            out += QStringLiteral("ʃ");
            break;
        case u'8':
            out += QStringLiteral("ð");
            break;
        case u'9':
            out += QStringLiteral("ŋ");
            break;
        case u'g':
            out += QStringLiteral("ɡ");
            break;
        case u'\'':
            out += QStringLiteral("ˈ");
            break;
        case u',':
            out += QStringLiteral("ˌ");
            break;
        case u':':
            // The ɑː already carries the mark, so "a:" stays ɑː rather than ɑːː.
            if (at(i - 1) != u'a' && at(i - 1) != u'1') // "a" says its length itself
                out += QStringLiteral("ː");
            break;
        case u' ':
            // Between d and 6 it only keeps the pair from drawing dʒ.
            if (!(at(i - 1) == u'd' && next == u'6'))
                out += u' ';
            break;
        case u';':
            out += u';';
            break;
        default:
            // ASCII letters without a case of their own pass through; every other character is
            // dropped.
            if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
                out += QChar(c);
            break;
        }
    }
    // simplified trims both ends and turns each run of spaces into one.
    return out.simplified();
}

} // namespace lexi
