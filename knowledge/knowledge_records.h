// Byte layout of a user knowledge file (".know"): signature, header, custom-lesson entries,
// word-list items and familiarity records. Text fields are kept as their raw GBK bytes so that
// whatever the system never assigns is written back exactly as it was read.
#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>

namespace lexi {

struct KnowledgeSignature {
    static constexpr int kSize = 13;
    static constexpr int kMagic = 0, kVersion = 2, kText = 3, kTextWidth = 10;
    static constexpr int16_t kExpectedMagic = -1;
    static constexpr uint8_t kExpectedVersion = 9;
    static constexpr char kExpectedText[] = "know*ledge";

    int16_t iMagic = kExpectedMagic;
    uint8_t bVersion = kExpectedVersion;
    QByteArray sSignature = QByteArray(kExpectedText);

    bool valid() const;
};

struct KnowledgeHeader {
    static constexpr int kSize = 260;
    static constexpr int kUserName = 0, kUserNameWidth = 20, kPassWord = 20, kPassWordWidth = 10,
                         kHeaderFlag = 30, kHeaderText = 34, kHeaderTextWidth = 100, kOptions = 134,
                         kOptionCount = 9, kIKnowLast = 152, kLessonLast = 156, kHeaderMemo = 160,
                         kHeaderMemoWidth = 100;

    QByteArray sUserName;
    QByteArray sPassWord; // plain text: the file format has no other place for it
    int32_t lHeaderFlag = 0;
    QByteArray sHeaderText;
    std::array<int16_t, kOptionCount> iOptions{};
    int32_t lIKnowLast = 0;
    int32_t lLessonLast = 0;
    QByteArray sHeaderMemo;

    static KnowledgeHeader zeros();
    // The values a new knowledge file starts with.
    static KnowledgeHeader fresh();
};

constexpr int kListCount = 6; // Sys1, Sys2, Sys3, User1, User2, User3

struct CustomLessonEntry {
    static constexpr int kSize = 202;
    static constexpr int kId = 0, kName = 4, kNameWidth = 50, kMemo = 54, kMemoWidth = 100,
                         kLasts = 154, kReserved = 178;

    int32_t lID = 0;
    QByteArray sLessName;
    QByteArray sMemo;
    std::array<int32_t, kListCount> lLasts{}; // lSys1Last .. lUser3Last
    std::array<int32_t, 6> lReserved{};

    static CustomLessonEntry zeros();
};

struct KnowledgeItem {
    static constexpr int kSize = 6;
    int16_t iKind = 0;
    int32_t lWordID = 0;
};

struct IKnowRecord {
    static constexpr int kSize = 10;
    int32_t eLId = 0;
    int32_t lWordID = 0;
    int16_t lCount = 0;
};

struct KnowledgeLayout {
    static constexpr int kHeader = KnowledgeSignature::kSize;         // 13
    static constexpr int kLessons = kHeader + KnowledgeHeader::kSize; // 273
};

KnowledgeSignature readSignature(const char* r);
void writeSignature(char* r, const KnowledgeSignature& rec);
KnowledgeHeader readHeader(const char* r);
void writeHeader(char* r, const KnowledgeHeader& rec);
CustomLessonEntry readLessonEntry(const char* r);
void writeLessonEntry(char* r, const CustomLessonEntry& rec);
KnowledgeItem readItem(const char* r);
void writeItem(char* r, const KnowledgeItem& rec);
IKnowRecord readIKnow(const char* r);
void writeIKnow(char* r, const IKnowRecord& rec);

} // namespace lexi
