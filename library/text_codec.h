// GBK (code page 936) text as every stored file holds it.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace lexi {

// Encodes to GBK; a character GBK cannot hold becomes "?".
QByteArray gbkEncode(const QString& text);
QString gbkDecode(QByteArrayView bytes);

// True when every character of the text has a GBK form.
bool gbkCanHold(const QString& text);

// Length of the longest prefix of GBK bytes that fits in width bytes without splitting a
// two-byte character.
qsizetype gbkFitLength(QByteArrayView bytes, qsizetype width);

// Removes every NUL character and trims spaces (only spaces) at both ends.
QString cleanText(const QString& text);

// Fixed-width text field: GBK bytes, left-aligned, space-padded, cut on a character boundary.
QByteArray textField(const QString& text, qsizetype width);
void writeTextField(char* dst, qsizetype width, const QString& text);

// The raw field decoded, padding and NULs included.
QString readTextField(const char* src, qsizetype width);
// The field decoded and cleaned.
QString readCleanField(const char* src, qsizetype width);

} // namespace lexi
