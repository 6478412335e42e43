/*
 * Reads and writes the catalogue's records (library file paths, the user count and user entries)
 * at fixed offsets, through the little-endian helpers. Text stays as raw bytes and is zero-padded
 * on write; zeros and fresh give blank or initial values.
 */
#include "library/catalogue_records.h"

#include "library/binary_fields.h"
#include "library/text_codec.h"

#include <cstring>

namespace lexi {

LibraryFilesRecord LibraryFilesRecord::zeros() {
    LibraryFilesRecord rec;
    // Every path slot holds kPathWidth zero bytes, so a blank record writes back unchanged.
    rec.paths.fill(QByteArray(kPathWidth, '\0'));
    return rec;
}

UserCountRecord UserCountRecord::fresh() {
    UserCountRecord rec;
    // Fixed texts for a new count record; the count itself keeps its default.
    rec.fixed1 = textField(QStringLiteral("ABCDEFGHIJKLMNOPQRST"), kFixed1Width);
    rec.fixed2 = textField(QStringLiteral("1234567890_+~`!!@@#3$4%5^6&7*8(9)0{][]:;''?/>.<,"
                                          "abcdefghijklmnopqrstuvwxyz"),
                           kFixed2Width);
    return rec;
}

UserRecord UserRecord::zeros() {
    return {0, QByteArray(kKeyWidth, '\0'), QByteArray(kNameWidth, '\0'),
            QByteArray(kFileWidth, '\0'), QByteArray(kVersionWidth, '\0')};
}

LibraryFilesRecord readLibraryFiles(const char* r) {
    LibraryFilesRecord rec;
    // The paths lie back to back at i * kPathWidth; the valid flag sits at its own offset after
    // them.
    for (int i = 0; i < kLibraryFileCount; ++i)
        rec.paths[i] =
            rawField(r, i * LibraryFilesRecord::kPathWidth, LibraryFilesRecord::kPathWidth);
    rec.valid = readI16(r, LibraryFilesRecord::kValid);
    return rec;
}

void writeLibraryFiles(char* r, const LibraryFilesRecord& rec) {
    for (int i = 0; i < kLibraryFileCount; ++i)
        putRaw(r, i * LibraryFilesRecord::kPathWidth, LibraryFilesRecord::kPathWidth, rec.paths[i]);
    writeI16(r, LibraryFilesRecord::kValid, rec.valid);
}

UserCountRecord readUserCount(const char* r) {
    using R = UserCountRecord;
    // The brace order follows the struct's members: fixed1, count, fixed2.
    return {rawField(r, R::kFixed1, R::kFixed1Width), readI32(r, R::kCount),
            rawField(r, R::kFixed2, R::kFixed2Width)};
}

void writeUserCount(char* r, const UserCountRecord& rec) {
    using R = UserCountRecord;
    putRaw(r, R::kFixed1, R::kFixed1Width, rec.fixed1);
    writeI32(r, R::kCount, rec.count);
    putRaw(r, R::kFixed2, R::kFixed2Width, rec.fixed2);
}

UserRecord readUserRecord(const char* r) {
    using R = UserRecord;
    // The brace order follows the members: id, key, name, file, version.
    return {readI32(r, R::kId), rawField(r, R::kKey, R::kKeyWidth),
            rawField(r, R::kName, R::kNameWidth), rawField(r, R::kFile, R::kFileWidth),
            rawField(r, R::kVersion, R::kVersionWidth)};
}

void writeUserRecord(char* r, const UserRecord& rec) {
    using R = UserRecord;
    writeI32(r, R::kId, rec.id);
    putRaw(r, R::kKey, R::kKeyWidth, rec.key);
    putRaw(r, R::kName, R::kNameWidth, rec.name);
    putRaw(r, R::kFile, R::kFileWidth, rec.file);
    putRaw(r, R::kVersion, R::kVersionWidth, rec.version);
}

} // namespace lexi
