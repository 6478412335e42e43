/*
 * Converts each record of a knowledge file between its fixed little-endian byte layout and its
 * struct, using the offsets the header declares. Readers take a pointer to the start of a record
 * and writers fill one in place; callers must supply at least kSize bytes. Text fields are copied
 * raw at their fixed widths and zero-padded on write. zeros and fresh give the blank and new-file
 * values.
 */
#include "knowledge/knowledge_records.h"

#include "library/binary_fields.h"
#include "library/text_codec.h"

#include <cstring>

namespace lexi {

// All three must match; a default-built KnowledgeSignature is valid, since its members start at
// the expected values.
bool KnowledgeSignature::valid() const {
    return iMagic == kExpectedMagic && bVersion == kExpectedVersion &&
           sSignature == QByteArray(kExpectedText);
}

// The text fields are given their full widths so that a later write reproduces exact bytes; the
// numbers stay zero.
KnowledgeHeader KnowledgeHeader::zeros() {
    KnowledgeHeader h;
    h.sUserName = QByteArray(kUserNameWidth, '\0');
    h.sPassWord = QByteArray(kPassWordWidth, '\0');
    h.sHeaderText = QByteArray(kHeaderTextWidth, '\0');
    h.sHeaderMemo = QByteArray(kHeaderMemoWidth, '\0');
    return h;
}

// A new file's header: flag 1, a fixed header text and the option values, with both last indexes
// left at 0.
KnowledgeHeader KnowledgeHeader::fresh() {
    KnowledgeHeader h = zeros();
    h.lHeaderFlag = 1;
    h.sHeaderText =
        textField(QStringLiteral("abcdefghijklmnopqrstuvwxyz Lexipet knowledge"), kHeaderTextWidth);
    h.iOptions = {0, 1, 1, 1, 1, 1, 0, 1, 1};
    return h;
}

CustomLessonEntry CustomLessonEntry::zeros() {
    CustomLessonEntry e;
    e.sLessName = QByteArray(kNameWidth, '\0');
    e.sMemo = QByteArray(kMemoWidth, '\0');
    return e;
}

KnowledgeSignature readSignature(const char* r) {
    using S = KnowledgeSignature;
    KnowledgeSignature s;
    // Magic at bytes 0-1, version at byte 2, text at bytes 3-12: 2 + 1 + 10 = 13 = kSize.
    s.iMagic = readI16(r, S::kMagic);
    s.bVersion = static_cast<uint8_t>(r[S::kVersion]);
    s.sSignature = rawField(r, S::kText, S::kTextWidth);
    return s;
}

void writeSignature(char* r, const KnowledgeSignature& rec) {
    using S = KnowledgeSignature;
    writeI16(r, S::kMagic, rec.iMagic);
    r[S::kVersion] = static_cast<char>(rec.bVersion);
    putRaw(r, S::kText, S::kTextWidth, rec.sSignature);
}

KnowledgeHeader readHeader(const char* r) {
    using H = KnowledgeHeader;
    KnowledgeHeader h;
    h.sUserName = rawField(r, H::kUserName, H::kUserNameWidth);
    h.sPassWord = rawField(r, H::kPassWord, H::kPassWordWidth);
    h.lHeaderFlag = readI32(r, H::kHeaderFlag);
    h.sHeaderText = rawField(r, H::kHeaderText, H::kHeaderTextWidth);
    // Nine options of 2 bytes from offset 134 fill bytes 134-151, so the next field starts at 152.
    for (int i = 0; i < H::kOptionCount; ++i)
        h.iOptions[i] = readI16(r, H::kOptions + 2 * i);
    h.lIKnowLast = readI32(r, H::kIKnowLast);
    h.lLessonLast = readI32(r, H::kLessonLast);
    h.sHeaderMemo = rawField(r, H::kHeaderMemo, H::kHeaderMemoWidth);
    return h;
}

void writeHeader(char* r, const KnowledgeHeader& rec) {
    using H = KnowledgeHeader;
    putRaw(r, H::kUserName, H::kUserNameWidth, rec.sUserName);
    putRaw(r, H::kPassWord, H::kPassWordWidth, rec.sPassWord);
    writeI32(r, H::kHeaderFlag, rec.lHeaderFlag);
    putRaw(r, H::kHeaderText, H::kHeaderTextWidth, rec.sHeaderText);
    for (int i = 0; i < H::kOptionCount; ++i)
        writeI16(r, H::kOptions + 2 * i, rec.iOptions[i]);
    writeI32(r, H::kIKnowLast, rec.lIKnowLast);
    writeI32(r, H::kLessonLast, rec.lLessonLast);
    putRaw(r, H::kHeaderMemo, H::kHeaderMemoWidth, rec.sHeaderMemo);
}

CustomLessonEntry readLessonEntry(const char* r) {
    using E = CustomLessonEntry;
    CustomLessonEntry e;
    e.lID = readI32(r, E::kId);
    e.sLessName = rawField(r, E::kName, E::kNameWidth);
    e.sMemo = rawField(r, E::kMemo, E::kMemoWidth);
    // Six lLasts at 154-177 and six reserved words at 178-201 end at 202 = kSize.
    for (int i = 0; i < kListCount; ++i)
        e.lLasts[i] = readI32(r, E::kLasts + 4 * i);
    for (int i = 0; i < 6; ++i)
        e.lReserved[i] = readI32(r, E::kReserved + 4 * i);
    return e;
}

void writeLessonEntry(char* r, const CustomLessonEntry& rec) {
    using E = CustomLessonEntry;
    writeI32(r, E::kId, rec.lID);
    putRaw(r, E::kName, E::kNameWidth, rec.sLessName);
    putRaw(r, E::kMemo, E::kMemoWidth, rec.sMemo);
    for (int i = 0; i < kListCount; ++i)
        writeI32(r, E::kLasts + 4 * i, rec.lLasts[i]);
    for (int i = 0; i < 6; ++i)
        writeI32(r, E::kReserved + 4 * i, rec.lReserved[i]);
}

KnowledgeItem readItem(const char* r) {
    // 6 bytes: a 2-byte kind, then a 4-byte word ID at offset 2.
    return {readI16(r, 0), readI32(r, 2)};
}

void writeItem(char* r, const KnowledgeItem& rec) {
    writeI16(r, 0, rec.iKind);
    writeI32(r, 2, rec.lWordID);
}

IKnowRecord readIKnow(const char* r) {
    // 10 bytes: kind at 0, word ID at 4, count at 8.
    return {readI32(r, 0), readI32(r, 4), readI16(r, 8)};
}

void writeIKnow(char* r, const IKnowRecord& rec) {
    writeI32(r, 0, rec.eLId);
    writeI32(r, 4, rec.lWordID);
    writeI16(r, 8, rec.lCount);
}

} // namespace lexi
