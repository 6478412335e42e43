// A word list's bytes as text: UTF-8 with or without its byte-order mark, UTF-16 with its mark,
// or GBK (what Chinese spreadsheet programs save), told apart by the bytes themselves. A file
// that is not text, or whose lines are in different encodings, is refused with the reason.
#pragma once

#include <QByteArrayView>
#include <QString>

namespace lexi {

enum class TextEncoding { Utf8, Utf8WithBom, Utf16LE, Utf16BE, Gbk };

// "UTF-8", "UTF-8 (BOM)", "UTF-16LE", "UTF-16BE", "GBK".
QString encodingName(TextEncoding encoding);

struct DecodedText {
    bool ok = false;
    TextEncoding encoding = TextEncoding::Utf8;
    QString text;    // without the byte-order mark
    QString message; // why the bytes are not taken as text, when !ok
};

// Valid UTF-8 wins; otherwise GBK when every line decodes cleanly as GBK. NUL and other control
// bytes (tab, line breaks and form feeds apart) make a file binary.
DecodedText decodeListText(QByteArrayView bytes);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF).
bool isValidUtf8(QByteArrayView bytes);
// Whether the bytes are well-formed GBK that the converter decodes without a replacement.
bool isValidGbk(QByteArrayView bytes);

} // namespace lexi
