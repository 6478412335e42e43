// DeleUnUseChar: the characters a word strip shows of a transcription or a meaning; the height
// a printed line takes.
#pragma once

#include <QFont>
#include <QString>

namespace lexi {

// Keeps letters, digits, Chinese (two-byte GBK) characters, the double quote and
// "`~!@#$%^&*(){}[]:;'<>?,./|\. "; a character GBK cannot hold arrives as "?". Everything
// else (control characters, "-", "_", "+", "=", one-byte codes from 128 up) is dropped.
QString DeleUnUseChar(const QString& text);

// Height in pixels of one printed line of the text in the font, fallback fonts included.
int lineHeight(const QFont& font, const QString& text);

} // namespace lexi
