/*
 * Reads and edits QSettings-style INI text in place. parse splits the bytes into logical lines the
 * way QSettings does. For each key it records the group and the byte range of the value, and for
 * each section it records where a new line would go. value and setValue reparse on every call, so
 * the offsets always match the current bytes. The unescaping helpers and escapedKey and
 * escapedText mirror each other.
 */
#include "settings/ini_text.h"

#include <QStringList>

namespace lexi {

namespace {

bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexValue(char c) {
    // OR-ing with 0x20 lowers an ASCII letter, so 'B' and 'b' both give 11; callers pass only
    // characters that isHex accepts.
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

// A key or section name as QSettings escapes it: "%XX", "%UXXXX", "\" for "/".
QString unescapedKey(QByteArrayView key) {
    QString result;
    qsizetype i = 0;
    // Example: the raw key a%20b\c%U00E9 gives "a b/cé"; a '%' not followed by a valid code is
    // kept as a plain character by the last branch.
    while (i < key.size()) {
        const char c = key[i];
        if (c == '\\') {
            result += u'/';
            ++i;
        } else if (c == '%' && i + 5 < key.size() && key[i + 1] == 'U' && isHex(key[i + 2]) &&
                   isHex(key[i + 3]) && isHex(key[i + 4]) && isHex(key[i + 5])) {
            result += QChar(char16_t(hexValue(key[i + 2]) << 12 | hexValue(key[i + 3]) << 8 |
                                     hexValue(key[i + 4]) << 4 | hexValue(key[i + 5])));
            i += 6;
        } else if (c == '%' && i + 2 < key.size() && isHex(key[i + 1]) && isHex(key[i + 2])) {
            result += QChar(char16_t(hexValue(key[i + 1]) << 4 | hexValue(key[i + 2])));
            i += 3;
        } else {
            qsizetype j = i + 1;
            while (j < key.size() && key[j] != '\\' && key[j] != '%')
                ++j;
            result += QString::fromUtf8(key.sliced(i, j - i));
            i = j;
        }
    }
    return result;
}

void chopTrailingSpaces(QString& s, qsizetype limit) {
    qsizetype n = s.size();
    // Characters before limit came from escapes or precede them, so an escaped trailing tab or
    // space survives.
    while (n > limit && (s[n - 1] == u' ' || s[n - 1] == u'\t'))
        --n;
    s.truncate(n);
}

// A value's text as QSettings reads it (quotes, escapes, a comma-separated list).
QString unescapedValue(QByteArrayView v) {
    // Example: the raw value   "a, b" , c   gives the items "a, b" and "c", which are joined to
    // "a, b, c".
    QString current;
    QStringList list;
    bool isList = false, inQuotes = false, quoted = false;
    qsizetype i = 0;
    const auto skipSpaces = [&] {
        while (i < v.size() && (v[i] == ' ' || v[i] == '\t'))
            ++i;
    };
    skipSpaces();
    qsizetype chopLimit = 0;
    while (i < v.size()) {
        const char c = v[i];
        if (c == '\\') {
            ++i;
            if (i >= v.size())
                break;
            const char e = v[i++];
            static const char codes[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                            {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                            {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
            // An unknown escape letter adds nothing; \x and octal escapes read as many digits as
            // follow, wrapping within 16 bits.
            bool known = false;
            for (const auto& code : codes)
                if (code[0] == e) {
                    current += QLatin1Char(code[1]);
                    known = true;
                }
            if (!known && e == 'x') {
                char16_t ch = 0;
                while (i < v.size() && isHex(v[i]))
                    ch = char16_t(ch * 16 + hexValue(v[i++]));
                current += QChar(ch);
            } else if (!known && e >= '0' && e <= '7') {
                char16_t ch = char16_t(e - '0');
                while (i < v.size() && v[i] >= '0' && v[i] <= '7')
                    ch = char16_t(ch * 8 + (v[i++] - '0'));
                current += QChar(ch);
            }
            // Everything up to here was produced by an escape or comes before one, so chopping
            // trailing blanks must stop here.
            chopLimit = current.size();
        } else if (c == '"') {
            ++i;
            quoted = true;
            // A quoted run keeps its spaces and commas; once any quote is seen, trailing blanks
            // are not chopped.
            inQuotes = !inQuotes;
            if (!inQuotes)
                skipSpaces();
        } else if (c == ',' && !inQuotes) {
            if (!quoted)
                chopTrailingSpaces(current, chopLimit);
            isList = true;
            list << current;
            current.clear();
            quoted = false;
            chopLimit = 0;
            ++i;
            skipSpaces();
        } else {
            qsizetype j = i + 1;
            while (j < v.size() && v[j] != '\\' && v[j] != '"' && v[j] != ',')
                ++j;
            current += QString::fromUtf8(v.sliced(i, j - i));
            i = j;
        }
    }
    if (!quoted)
        chopTrailingSpaces(current, chopLimit);
    if (!isList)
        return current;
    list << current;
    return list.join(QStringLiteral(", "));
}

} // namespace

void IniText::parse(std::vector<Entry>& entries, std::vector<Section>& sections) const {
    const QByteArrayView data(bytes_);
    QString group; // keys before any section belong to none ("General")
    // The first section stands for keys placed before any header; its end stays 0 until such a key
    // is seen, which is how setValue tells whether it really exists.
    sections.push_back({QString(), 0});
    qsizetype pos = 0;
    while (pos < data.size()) {
        // One logical line as QSettings reads it: ";" outside quotes ends it (a comment), a
        // backslash escapes the line's end, quotes hold line ends.
        while (pos < data.size() && (data[pos] == '\n' || data[pos] == '\r'))
            ++pos;
        const qsizetype start = pos;
        qsizetype equals = -1, end = -1;
        bool inQuotes = false;
        qsizetype i = pos;
        while (i < data.size()) {
            const char c = data[i];
            if (c == '\n' || c == '\r') {
                if (!inQuotes)
                    break;
            } else if (c == '=' && equals < 0) {
                equals = i;
            } else if (c == '\\') {
                // A backslash makes the next byte ordinary, so an escaped line end continues the
                // logical line.
                ++i;
            } else if (c == '"') {
                inQuotes = !inQuotes;
            } else if (c == ';' && !inQuotes && end < 0) {
                end = i; // the rest of the line is a comment
            }
            ++i;
        }
        const qsizetype lineEnd = i;
        if (end < 0)
            end = lineEnd;
        // An '=' inside the comment does not make the line an entry.
        if (equals >= end)
            equals = -1;
        pos = lineEnd;
        const QByteArrayView line = data.sliced(start, end - start).trimmed();
        if (line.isEmpty())
            continue;
        if (line.front() == '[') {
            const qsizetype close = line.indexOf(']');
            // A header without ']' takes the rest of the line as its name.
            QByteArrayView name = close < 0 ? line.sliced(1) : line.sliced(1, close - 1);
            group = unescapedKey(name.trimmed());
            // QSettings treats [General] as the keys with no group, so it maps to the empty group
            // name.
            if (group.compare(QStringLiteral("General"), Qt::CaseInsensitive) == 0)
                group.clear();
            sections.push_back({group, lineEnd});
            continue;
        }
        if (equals < 0)
            continue;
        // The value range ends where a comment starts, so rewriting a value keeps the line's
        // comment.
        entries.push_back({group, unescapedKey(data.sliced(start, equals - start).trimmed()), start,
                           equals + 1, end});
        // A line added to this section goes right after its last entry, before that entry's line
        // break.
        sections.back().end = lineEnd;
    }
}

std::optional<QString> IniText::value(const QString& group, const QString& key) const {
    std::vector<Entry> entries;
    std::vector<Section> sections;
    parse(entries, sections);
    // The last line for the key is the one QSettings gives.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->group != group || it->key != key)
            continue;
        QString text = unescapedValue(
            QByteArrayView(bytes_).sliced(it->valueStart, it->lineEnd - it->valueStart));
        // "@Invalid()" is how QSettings stores an invalid variant, so it reads as no value.
        if (text == QStringLiteral("@Invalid()"))
            return std::nullopt;
        // Undoes the '@' that escapedText doubles at the start of a text.
        if (text.startsWith(QStringLiteral("@@")))
            text.remove(0, 1);
        return text;
    }
    return std::nullopt;
}

void IniText::setValue(const QString& group, const QString& key, const QString& text) {
    std::vector<Entry> entries;
    std::vector<Section> sections;
    parse(entries, sections);
    const QByteArray value = escapedText(text);
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->group == group && it->key == key) {
            // Only the bytes between '=' and the line's end or comment change; the key's spelling
            // and spacing stay as they are.
            bytes_.replace(it->valueStart, it->lineEnd - it->valueStart, value);
            return;
        }
    }
    const QByteArray newline = bytes_.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
    const QByteArray line = escapedKey(key) + '=' + value;
    for (auto it = sections.rbegin(); it != sections.rend(); ++it) {
        // The implicit first section qualifies only once it has an entry; otherwise a General key
        // goes under a new [General] header. Example: in "[a]\nx=1\n" section a ends at 7, and
        // inserting "\ny=2" there gives "[a]\nx=1\ny=2\n".
        if (it->group == group && (it->end > 0 || !group.isEmpty())) {
            bytes_.insert(it->end, newline + line);
            return;
        }
    }
    // The file is ended with a line break if needed, then a blank line separates the new section
    // from what came before.
    if (!bytes_.isEmpty() && !bytes_.endsWith('\n'))
        bytes_ += newline;
    if (!bytes_.isEmpty())
        bytes_ += newline;
    bytes_ += '[' + escapedKey(group.isEmpty() ? QStringLiteral("General") : group) + ']' +
              newline + line + newline;
}

QByteArray IniText::escapedKey(const QString& key) {
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    for (QChar qc : key) {
        const char16_t c = qc.unicode();
        // Example: "a/b é" becomes a\b%20%E9; a character above 0xFF takes "%U" and four hex
        // digits for each UTF-16 unit.
        if (c == u'/') {
            out += '\\';
        } else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                   (c >= u'0' && c <= u'9') || c == u'_' || c == u'-' || c == u'.') {
            out += char(c);
        } else if (c <= 0xFF) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += hex[(c >> shift) & 15];
        }
    }
    return out;
}

QByteArray IniText::escapedText(const QString& text) {
    // A text starting with "@" gets a second one, which reading removes (as QSettings does).
    const QString s = text.startsWith(u'@') ? u'@' + text : text;
    QByteArray out;
    QString plain; // characters written as they are, turned into UTF-8 together
    const auto flush = [&] {
        out += plain.toUtf8();
        plain.clear();
    };
    bool quotes = false, escapeNextIfHex = false;
    for (QChar qc : s) {
        const char16_t c = qc.unicode();
        // These characters would end or split the value on reading, so their presence quotes the
        // whole text.
        if (c == u';' || c == u',' || c == u'=')
            quotes = true;
        // After a \x or \0 escape, a following hex digit would be read as part of its number, so
        // it is escaped too and the flag stays set. Example: U+0001 then "ab" gives \x1\x61\x62.
        if (escapeNextIfHex && c < 0x80 && isHex(char(c))) {
            out += "\\x" + QByteArray::number(uint(c), 16);
            continue;
        }
        escapeNextIfHex = false;
        // Printable characters, DEL and all non-ASCII ones go out as UTF-8, gathered so that
        // surrogate pairs are encoded together.
        if (c > 0x1F && c != u'"' && c != u'\\') {
            plain += qc;
            continue;
        }
        flush();
        switch (c) {
        case u'\0':
            out += "\\0";
            escapeNextIfHex = true;
            break;
        case u'\a':
            out += "\\a";
            break;
        case u'\b':
            out += "\\b";
            break;
        case u'\f':
            out += "\\f";
            break;
        case u'\n':
            out += "\\n";
            break;
        case u'\r':
            out += "\\r";
            break;
        case u'\t':
            out += "\\t";
            break;
        case u'\v':
            out += "\\v";
            break;
        case u'"':
        case u'\\':
            out += '\\';
            out += char(c);
            break;
        default:
            out += "\\x" + QByteArray::number(uint(c), 16);
            escapeNextIfHex = true;
        }
    }
    flush();
    // Leading or trailing spaces would be trimmed on reading, so quoting keeps them.
    if (quotes || (!out.isEmpty() && (out.front() == ' ' || out.back() == ' ')))
        out = '"' + out + '"';
    return out;
}

} // namespace lexi
