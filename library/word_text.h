// Small text measures the speech queue uses on English words and meanings. Each traces an entry
// and an exit line to the debug log, except ChineseCharsOnly.
#pragma once

#include <QString>
#include <cstdint>

// Words made of the letters A-Z and a-z: a space ends a word, any other character is skipped
// without ending it ("ice-cream cone" is 2 words).
int32_t GetWordLen(const QString& text);

// How many characters are the letters A-Z or a-z.
int32_t GetAWordLen(const QString& text);

// The first "." becomes two spaces; every later "." is dropped.
QString DeleDotChar(const QString& text);

// One space after every character ("abc" gives "a b c ").
QString InsertSpaceToWord(const QString& text);

// Only the characters that take two bytes in GBK, in their order.
QString ChineseCharsOnly(const QString& text);
