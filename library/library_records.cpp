/*
 * Encodes each library object into its fixed-size record, the reverse of the parsers in
 * library_records.h. Each writer puts its fields into r at the offsets of the matching Layout, so
 * r must point at that layout's kSize bytes. In every layout the fields follow one another without
 * a gap, from offset 0 up to kSize.
 */
#include "library/library_records.h"

namespace lexi {

void writeLessonRecord(char* r, const cWordLesson& lesson) {
    using L = LessonRecordLayout;
    writeI32(r, L::kIndex, lesson.lIndex);
    writeTextField(r + L::kName, L::kNameWidth, lesson.sLessonName);
    writeTextField(r + L::kGroup, L::kGroupWidth, lesson.sDescTxt);
    // The sort values get two bytes each, at 54 and 56, so they are narrowed to int16 here and
    // come back through readI16.
    writeI16(r, L::kSortLev, static_cast<int16_t>(lesson.lSortLev));
    writeI16(r, L::kSortLesson, static_cast<int16_t>(lesson.lSortLesson));
}

void writeLessonMapRecord(char* r, const cWordLessonMap& entry) {
    writeI32(r, LessonMapRecordLayout::kIndex, entry.lIndex);
    writeI32(r, LessonMapRecordLayout::kLesson, entry.lLindex);
}

void writeEnglishRecord(char* r, const cWordEnglish& word) {
    using L = EnglishRecordLayout;
    writeI32(r, L::kNumber, word.lEindex);
    writeTextField(r + L::kWord, L::kWordWidth, word.sEnglish);
    writeTextField(r + L::kAbc, L::kAbcWidth, word.sABC);
}

void writeChineseRecord(char* r, const cWordChinese& meaning) {
    using L = ChineseRecordLayout;
    writeI32(r, L::kNumber, meaning.lIndex);
    writeTextField(r + L::kMeaning, L::kMeaningWidth, meaning.sChinese);
}

void writeIndexRecord(char* r, const cWordIndex& entry) {
    using L = IndexRecordLayout;
    writeI32(r, L::kMain, entry.lIndex);
    writeI32(r, L::kEnglish, entry.lEindex);
    writeI32(r, L::kChinese, entry.lCindex);
}

} // namespace lexi
