// Byte layout of the system catalogue "System.mdb": the library-paths record, the count record
// and the user records. Text fields are kept as their raw GBK bytes so that whatever the system
// never assigns is written back exactly as it was read.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace lexi {

enum class LibraryFile {
    Chinese,
    English,
    MainIndex,
    EnglishIndex,
    ChineseIndex,
    Lesson,
    LessonMap,
    UserDefineLibrary,
};
constexpr int kLibraryFileCount = 8;

struct LibraryFilesRecord {
    static constexpr int kSize = 1202;
    static constexpr int kPathWidth = 150;
    static constexpr int kValid = 1200;

    std::array<QByteArray, kLibraryFileCount> paths; // raw fields, in file order
    int16_t valid = 0;                               // -1: the paths are set

    static LibraryFilesRecord zeros();
};

struct UserCountRecord {
    static constexpr int kSize = 124;
    static constexpr int kFixed1 = 0, kFixed1Width = 20, kCount = 20, kFixed2 = 24,
                         kFixed2Width = 100;

    QByteArray fixed1;
    int32_t count = 0; // the highest user record number
    QByteArray fixed2;

    static UserCountRecord fresh();
};

struct UserRecord {
    static constexpr int kSize = 824;
    static constexpr int kId = 0, kKey = 4, kKeyWidth = 100, kName = 104, kNameWidth = 20,
                         kFile = 124, kFileWidth = 200, kVersion = 324, kVersionWidth = 500;

    int32_t id = 0;
    QByteArray key;
    QByteArray name;
    QByteArray file;
    QByteArray version;

    static UserRecord zeros();
};

struct CatalogueLayout {
    static constexpr int kCountRecord = LibraryFilesRecord::kSize;           // 1202
    static constexpr int kUserTable = kCountRecord + UserCountRecord::kSize; // 1326
    static constexpr qint64 userOffset(qint64 k) { return kUserTable + UserRecord::kSize * k; }
};

LibraryFilesRecord readLibraryFiles(const char* r);
void writeLibraryFiles(char* r, const LibraryFilesRecord& rec);
UserCountRecord readUserCount(const char* r);
void writeUserCount(char* r, const UserCountRecord& rec);
UserRecord readUserRecord(const char* r);
void writeUserRecord(char* r, const UserRecord& rec);

} // namespace lexi
