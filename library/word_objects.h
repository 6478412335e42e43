// The plain word objects the library hands out. Texts of cAWord, cWordEnglish and cWordChinese
// are stored cleaned (NULs removed, spaces trimmed); cWordLesson keeps its texts as read.
#pragma once

#include <QString>
#include <cstdint>

struct cAWord {
    int32_t lIndex = 0; // main number
    int32_t lEindex = 0;
    int32_t lCindex = 0;
    QString sEnglish;
    QString sABC; // transcription code
    QString sChinese;

    bool operator==(const cAWord&) const = default;
};

struct cWordEnglish {
    int32_t lEindex = 0;
    QString sEnglish;
    QString sABC;

    bool operator==(const cWordEnglish&) const = default;
};

struct cWordChinese {
    int32_t lIndex = 0; // the Chinese number
    QString sChinese;

    bool operator==(const cWordChinese&) const = default;
};

struct cWordIndex {
    int32_t lIndex = 0;
    int32_t lEindex = 0;
    int32_t lCindex = 0;

    bool operator==(const cWordIndex&) const = default;
};

struct cWordLesson {
    int32_t lIndex = 0;
    QString sLessonName;
    QString sDescTxt; // group name; empty means the record is no lesson
    int32_t lSortLev = 0;
    int32_t lSortLesson = 0;
};

struct cWordLessonMap {
    int32_t lIndex = 0;  // main number of the word
    int32_t lLindex = 0; // lesson number

    bool operator==(const cWordLessonMap&) const = default;
};
