#include "wordlists/text_decoding.h"

#include <QStringDecoder>
#include <QStringList>
#include <vector>

namespace lexi {

namespace {

constexpr int kLinesNamed = 5; // line numbers a message names before "等"

bool isAscii(QByteArrayView bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Control characters a text file does not hold: all of C0 but tab, line feed, vertical tab,
// form feed and carriage return, and DEL.
bool isControlByte(unsigned char c) {
    return (c < 0x20 && c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r') || c == 0x7F;
}

bool isControlChar(QChar c) {
    const char16_t u = c.unicode();
    return (u < 0x80 && isControlByte(static_cast<unsigned char>(u))) || (u >= 0x80 && u < 0xA0);
}

// "第3、7、9行" with at most kLinesNamed numbers, then "等12行".
QString namedLines(const std::vector<int>& lines) {
    QStringList numbers;
    for (std::size_t i = 0; i < lines.size() && i < kLinesNamed; ++i)
        numbers << QString::number(lines[i]);
    QString text = QStringLiteral("第") + numbers.join(QStringLiteral("、")) + QStringLiteral("行");
    if (lines.size() > kLinesNamed)
        text += QStringLiteral("等%1行").arg(lines.size());
    return text;
}

// The 1-based line of byte offset i.
int lineOf(QByteArrayView bytes, qsizetype i) {
    int line = 1;
    for (qsizetype k = 0; k < i; ++k)
        if (bytes[k] == '\n')
            ++line;
    return line;
}

QString notText(int line, char16_t code) {
    const QString what = code == 0 ? QStringLiteral("空字符(NUL)")
                                   : QStringLiteral("控制字符0x%1")
                                         .arg(unsigned(code), 2, 16, QLatin1Char('0'))
                                         .toUpper()
                                         .replace(QStringLiteral("0X"), QStringLiteral("0x"));
    QString message =
        QStringLiteral("这不是文本文件:第%1行有%2,不能作为单词表读入。").arg(line).arg(what);
    if (code == 0)
        message += QStringLiteral("(没有字节顺序标记的UTF-16文件也是这样,请存为UTF-8。)");
    return message;
}

// The first control byte of an 8-bit text, as a refusal; empty when there is none.
QString controlBytes(QByteArrayView bytes) {
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (isControlByte(static_cast<unsigned char>(bytes[i])))
            return notText(lineOf(bytes, i), static_cast<unsigned char>(bytes[i]));
    return {};
}

QString controlChars(const QString& text) {
    int line = 1;
    for (QChar c : text) {
        if (c == u'\n')
            ++line;
        else if (isControlChar(c))
            return notText(line, c.unicode());
    }
    return {};
}

struct LineEncodings {
    std::vector<int> utf8, gbk, neither; // lines with other than ASCII, by what they decode as
};

LineEncodings lineEncodings(QByteArrayView bytes) {
    LineEncodings e;
    int line = 1;
    for (qsizetype start = 0; start <= bytes.size(); ++line) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        const QByteArrayView text = bytes.sliced(start, end - start);
        if (!isAscii(text)) {
            if (isValidUtf8(text))
                e.utf8.push_back(line);
            else if (isValidGbk(text))
                e.gbk.push_back(line);
            else
                e.neither.push_back(line);
        }
        start = end + 1;
    }
    return e;
}

// Why a file whose lines are not all of one encoding cannot be read: lines in neither, or
// lines of both.
QString mixedEncodings(const LineEncodings& e) {
    if (!e.neither.empty())
        return QStringLiteral(
                   "%1既不是UTF-8也不是GBK编码的文字,文件没有读入。请把文件存为UTF-8再读入。")
            .arg(namedLines(e.neither));
    return QStringLiteral(
               "文件的编码混杂:%1是UTF-8,%2是GBK,文件没有读入。请把整个文件存为同一种编码"
               "(最好是UTF-8)再读入。")
        .arg(namedLines(e.utf8), namedLines(e.gbk));
}

// The converter passes a lone half of a surrogate pair through; such text is no UTF-16.
bool pairedSurrogates(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return false;
    }
    return true;
}

DecodedText utf16(QByteArrayView bytes, TextEncoding encoding) {
    DecodedText d;
    d.encoding = encoding;
    QStringDecoder decoder(encoding == TextEncoding::Utf16LE ? QStringConverter::Utf16LE
                                                             : QStringConverter::Utf16BE);
    d.text = decoder.decode(bytes.sliced(2));
    if (decoder.hasError() || bytes.size() % 2 != 0 || !pairedSurrogates(d.text)) {
        d.text.clear();
        d.message = QStringLiteral("文件以UTF-16标记开头,但其中有不是UTF-16的字节,文件没有读入。");
        return d;
    }
    d.message = controlChars(d.text);
    d.ok = d.message.isEmpty();
    if (!d.ok)
        d.text.clear();
    return d;
}

} // namespace

QString encodingName(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case TextEncoding::Utf8WithBom:
        return QStringLiteral("UTF-8 (BOM)");
    case TextEncoding::Utf16LE:
        return QStringLiteral("UTF-16LE");
    case TextEncoding::Utf16BE:
        return QStringLiteral("UTF-16BE");
    case TextEncoding::Gbk:
        return QStringLiteral("GBK");
    }
    return {};
}

bool isValidUtf8(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int more;
        char32_t v;
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
            v = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            v = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            v = c & 0x07;
        } else {
            return false;
        }
        if (n - i <= more)
            return false;
        for (int k = 1; k <= more; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            v = (v << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF.
        if ((more == 2 && v < 0x800) || (more == 3 && (v < 0x10000 || v > 0x10FFFF)) ||
            (v >= 0xD800 && v <= 0xDFFF))
            return false;
        i += more + 1;
    }
    return true;
}

bool isValidGbk(QByteArrayView bytes) {
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c <= 0x80) { // 0x80 is the euro sign in code page 936
            ++i;
            continue;
        }
        if (c == 0xFF || i + 1 >= n)
            return false;
        const auto t = static_cast<unsigned char>(bytes[i + 1]);
        if (t < 0x40 || t == 0x7F || t == 0xFF)
            return false;
        i += 2;
    }
    // The converter maps unassigned pairs to private-use characters: a file that needs them is
    // not GBK text.
    QStringDecoder decoder("GBK");
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return false;
    for (QChar c : text)
        if (c == QChar::ReplacementCharacter || (c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF))
            return false;
    return true;
}

DecodedText decodeListText(QByteArrayView bytes) {
    DecodedText d;
    if (bytes.isEmpty()) {
        d.message = QStringLiteral("文件是空的,没有单词可以读入。");
        return d;
    }
    if (bytes.startsWith("\xFF\xFE"))
        return utf16(bytes, TextEncoding::Utf16LE);
    if (bytes.startsWith("\xFE\xFF"))
        return utf16(bytes, TextEncoding::Utf16BE);
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    const QByteArrayView body = bom ? bytes.sliced(3) : bytes;
    d.message = controlBytes(body);
    if (!d.message.isEmpty())
        return d;
    if (isValidUtf8(body)) {
        d.encoding = bom ? TextEncoding::Utf8WithBom : TextEncoding::Utf8;
        d.text = QString::fromUtf8(body);
    } else if (bom) {
        d.message = QStringLiteral("文件以UTF-8标记开头,但%1不是UTF-8编码的文字,文件没有读入。")
                        .arg(namedLines([&] {
                            std::vector<int> bad;
                            int line = 1;
                            for (const QByteArray& l : body.toByteArray().split('\n')) {
                                if (!isValidUtf8(l))
                                    bad.push_back(line);
                                ++line;
                            }
                            return bad;
                        }()));
        return d;
    } else {
        // Line by line: UTF-8 lines beside others are a mixed file, even where the whole
        // happens to decode as GBK (UTF-8's Chinese bytes are mostly valid GBK pairs).
        const LineEncodings lines = lineEncodings(body);
        if (!lines.neither.empty() || !lines.utf8.empty()) {
            d.message = mixedEncodings(lines);
            return d;
        }
        d.encoding = TextEncoding::Gbk;
        QStringDecoder decoder("GBK");
        d.text = decoder.decode(body);
    }
    // C1 controls are text in neither encoding's sense of a word list.
    d.message = controlChars(d.text);
    d.ok = d.message.isEmpty();
    if (!d.ok)
        d.text.clear();
    return d;
}

} // namespace lexi
