// The library's record layouts and matching rules written out plainly for the reference loaders,
// so that they share no parsing, rounding or matching with the code they are compared against.
#pragma once

#include "library/word_objects.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lexitest::plain {

inline int32_t le32(const char* p) {
    const auto b = [p](int i) { return uint32_t(uint8_t(p[i])); };
    return int32_t(b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24);
}

// A text field: code page 936, NUL characters removed, spaces trimmed at both ends. Plain ASCII
// bytes are their own characters in it.
inline QString text(const char* p, int width) {
    const QByteArrayView bytes(p, width);
    QString s;
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return uint8_t(c) < 0x80; })) {
        s = QString::fromLatin1(bytes);
    } else {
        thread_local QStringDecoder gbk("GBK");
        gbk.resetState();
        s = gbk.decode(bytes);
    }
    s.remove(QChar(u'\0'));
    qsizetype begin = 0, end = s.size();
    while (begin < end && s[begin] == u' ')
        ++begin;
    while (end > begin && s[end - 1] == u' ')
        --end;
    return s.mid(begin, end - begin);
}

// num / den rounded to the nearest whole number, halves to the even one (the default rounding
// mode of the floating-point unit). Exact for any file length the tests write.
inline int64_t rounded(int64_t num, int64_t den) {
    return std::llrint(double(num) / double(den));
}

inline bool isFile(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}
// -1 when there is no file.
inline int64_t length(const QString& path) {
    return isFile(path) ? QFileInfo(path).size() : -1;
}

// Index record, 12 bytes: main, English, Chinese number.
inline cWordIndex indexRecord(const char* p) {
    return {le32(p), le32(p + 4), le32(p + 8)};
}
// English word record, 62 bytes: number, headword (30), transcription (28).
inline cWordEnglish englishRecord(const char* p) {
    cWordEnglish e;
    e.lEindex = le32(p);
    e.sEnglish = text(p + 4, 30);
    e.sABC = text(p + 34, 28);
    return e;
}
// Chinese word record, 74 bytes: number, meaning (70).
inline cWordChinese chineseRecord(const char* p) {
    cWordChinese c;
    c.lIndex = le32(p);
    c.sChinese = text(p + 4, 70);
    return c;
}
// Lesson map record, 8 bytes: main number, lesson number.
inline cWordLessonMap lessonMapRecord(const char* p) {
    cWordLessonMap m;
    m.lIndex = le32(p);
    m.lLindex = le32(p + 4);
    return m;
}

// The four match modes: equal, starts with, contains (the empty text only in a text that is not
// empty), ends with; any other mode matches nothing.
inline bool matches(const QString& w, const QString& s, int32_t mode) {
    switch (mode) {
    case 0:
        return w == s;
    case 1:
        return w.left(s.size()) == s;
    case 2:
        return s.isEmpty() ? !w.isEmpty() : w.indexOf(s) >= 0;
    case 3:
        return w.size() >= s.size() && w.right(s.size()) == s;
    default:
        return false;
    }
}

} // namespace lexitest::plain
