// Byte layouts of the read-only library files: every file is an array of fixed-size records,
// record k at byte k * size, no header.
#pragma once

#include "library/binary_fields.h"
#include "library/text_codec.h"
#include "library/word_objects.h"

namespace lexi {

struct LessonRecordLayout {
    // The fields fill the 58 bytes without a gap: index at 0..3, name at 4..37, group at 38..53,
    // then the two sort values at 54 and 56, two bytes each.
    static constexpr int kSize = 58;
    static constexpr int kIndex = 0, kName = 4, kNameWidth = 34, kGroup = 38, kGroupWidth = 16,
                         kSortLev = 54, kSortLesson = 56;
};

struct LessonMapRecordLayout {
    static constexpr int kSize = 8;
    static constexpr int kIndex = 0, kLesson = 4;
};

struct EnglishRecordLayout {
    // 4 + 30 + 28 = 62: the number, then the word and its abc text back to back.
    static constexpr int kSize = 62;
    static constexpr int kNumber = 0, kWord = 4, kWordWidth = 30, kAbc = 34, kAbcWidth = 28;
};

struct ChineseRecordLayout {
    // A 4-byte number, then 70 bytes of meaning: 4 + 70 = 74.
    static constexpr int kSize = 74;
    static constexpr int kNumber = 0, kMeaning = 4, kMeaningWidth = 70;
};

struct IndexRecordLayout {
    // Three 4-byte numbers at 0, 4 and 8, read into lIndex, lEindex and lCindex in that order.
    static constexpr int kSize = 12;
    static constexpr int kMain = 0, kEnglish = 4, kChinese = 8;
};

// Each parser reads the layout's kSize bytes at r. MappedFile::record gives such a pointer, or
// recordOr with a kSize buffer when the record runs past the end. The lesson texts go through
// readTextField, while the English and Chinese texts below go through readCleanField.
inline cWordLesson parseLessonRecord(const char* r) {
    using L = LessonRecordLayout;
    return {readI32(r, L::kIndex), readTextField(r + L::kName, L::kNameWidth),
            readTextField(r + L::kGroup, L::kGroupWidth), readI16(r, L::kSortLev),
            readI16(r, L::kSortLesson)};
}

inline cWordLessonMap parseLessonMapRecord(const char* r) {
    return {readI32(r, LessonMapRecordLayout::kIndex), readI32(r, LessonMapRecordLayout::kLesson)};
}

inline cWordEnglish parseEnglishRecord(const char* r) {
    using L = EnglishRecordLayout;
    return {readI32(r, L::kNumber), readCleanField(r + L::kWord, L::kWordWidth),
            readCleanField(r + L::kAbc, L::kAbcWidth)};
}

inline cWordChinese parseChineseRecord(const char* r) {
    using L = ChineseRecordLayout;
    return {readI32(r, L::kNumber), readCleanField(r + L::kMeaning, L::kMeaningWidth)};
}

inline cWordIndex parseIndexRecord(const char* r) {
    using L = IndexRecordLayout;
    return {readI32(r, L::kMain), readI32(r, L::kEnglish), readI32(r, L::kChinese)};
}

// Writers, for the tool that builds a library and for tests.
void writeLessonRecord(char* r, const cWordLesson& lesson);
void writeLessonMapRecord(char* r, const cWordLessonMap& entry);
void writeEnglishRecord(char* r, const cWordEnglish& word);
void writeChineseRecord(char* r, const cWordChinese& meaning);
void writeIndexRecord(char* r, const cWordIndex& entry);

} // namespace lexi
