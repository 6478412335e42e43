// DeleUnUseChar: the characters a word strip shows of a transcription or a meaning.
#pragma once

#include <QString>

namespace lexi {

// Keeps letters, digits, Chinese (two-byte GBK) characters, the double quote and
// "`~!@#$%^&*(){}[]:;'<>?,./|\. "; a character GBK cannot hold arrives as "?". Everything
// else (control characters, "-", "_", "+", "=", one-byte codes from 128 up) is dropped.
QString DeleUnUseChar(const QString& text);

} // namespace lexi
