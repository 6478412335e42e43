// A library file's copy in memory: whatever order its records are looked at in (alone, in
// order, across block edges, the whole file), they read as the file holds them; past the end,
// and past a later truncation, as zeros.
#include "library/mapped_file.h"
#include "tests/support/library_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace lexitest;

namespace {

// Bytes that differ at every offset, so a record read from the wrong place shows.
QByteArray patterned(int size) {
    QByteArray bytes(size, '\0');
    for (int k = 0; k < size; ++k)
        bytes[k] = char((k * 7 + k / 251) & 0xFF);
    return bytes;
}

TEST(MappedFileCopy, RecordsReadAsTheFileHoldsThemInAnyOrder) {
    QTemporaryDir tmp;
    const QString path = tmp.path() + "/words";
    constexpr int kRecord = 62, kRecords = 3000; // ends inside a block
    const QByteArray bytes = patterned(kRecord * kRecords + 17);
    writeBytes(path, bytes);

    struct Pattern {
        const char* what;
        std::vector<int> records;
    };
    std::vector<int> inOrder, backwards, strided;
    for (int k = 0; k < kRecords; ++k)
        inOrder.push_back(k);
    for (int k = kRecords - 1; k >= 0; --k)
        backwards.push_back(k);
    for (int k = 0; k < kRecords; k += 97)
        strided.push_back(k);
    const Pattern patterns[] = {
        {"in order", inOrder},
        {"backwards", backwards},
        {"every 97th", strided},
        {"a binary search's probes", {1500, 750, 1125, 1312, 1406, 1359, 1383, 1371, 1377}},
        {"across block edges", {66, 132, 198, 264, 330, 2999, 0}},
    };
    for (const Pattern& p : patterns) {
        lexi::MappedFile file(path);
        ASSERT_TRUE(file.isOpen()) << p.what;
        for (int k : p.records) {
            const char* r = file.record(k, kRecord);
            ASSERT_NE(r, nullptr) << p.what << " " << k;
            ASSERT_EQ(QByteArray(r, kRecord), bytes.mid(k * kRecord, kRecord))
                << p.what << ", record " << k;
        }
        EXPECT_EQ(QByteArray(file.data(), file.size()), bytes) << p.what << ", then whole";
        EXPECT_EQ(file.record(kRecords + 1, kRecord), nullptr) << p.what;
        char tail[kRecord];
        file.copyRecord(kRecords, kRecord, tail);
        EXPECT_EQ(QByteArray(tail, 17), bytes.right(17));
        EXPECT_EQ(QByteArray(tail + 17, kRecord - 17), QByteArray(kRecord - 17, '\0'));
    }
}

TEST(MappedFileCopy, WhatWasReadStaysAndTheRestOfATruncatedFileReadsAsZeros) {
    QTemporaryDir tmp;
    const QString path = tmp.path() + "/words";
    constexpr int kRecord = 100, kRecords = 2000;
    const QByteArray bytes = patterned(kRecord * kRecords);
    writeBytes(path, bytes);
    lexi::MappedFile file(path);
    for (int k = 0; k < 300; ++k) // in order: read ahead past record 299 too
        ASSERT_EQ(QByteArray(file.record(k, kRecord), kRecord), bytes.mid(k * kRecord, kRecord));
    ASSERT_TRUE(QFile::resize(path, 0));
    EXPECT_FALSE(file.unchangedSinceOpen());
    for (int k : {0, 150, 299})
        EXPECT_EQ(QByteArray(file.record(k, kRecord), kRecord), bytes.mid(k * kRecord, kRecord))
            << "record " << k << " was read before";
    EXPECT_EQ(QByteArray(file.record(1999, kRecord), kRecord), QByteArray(kRecord, '\0'));
}

// A file written in place at the same size (its time perhaps put back) after some of it was
// read: the copy never takes a block of the new file beside the old ones. It reads nothing
// more from it, says it is no longer whole, and the process-wide copy is made anew.
TEST(MappedFileCopy, AFileWrittenInPlaceIsNeverMixedIntoTheCopy) {
    QTemporaryDir tmp;
    const QString path = tmp.path() + "/words";
    constexpr int kRecord = 100, kRecords = 2000;
    const QByteArray before(kRecord * kRecords, 'a');
    writeBytes(path, before);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    const auto copy = lexi::MappedFile::shared(path);
    ASSERT_TRUE(copy);
    EXPECT_EQ(QByteArray(copy->record(0, kRecord), kRecord), QByteArray(kRecord, 'a'));
    EXPECT_TRUE(copy->intact());
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite)); // in place: no truncation, same size
        ASSERT_EQ(f.write(QByteArray(before.size(), 'b')), before.size());
    }
    const timespec back[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), back, 0), 0);

    const QByteArray later(copy->record(1500, kRecord), kRecord);
    EXPECT_NE(later, QByteArray(kRecord, 'b')) << "a block of the new file in the old copy";
    EXPECT_EQ(later, QByteArray(kRecord, '\0'));
    EXPECT_FALSE(copy->intact());
    EXPECT_FALSE(copy->unchangedSinceOpen());
    EXPECT_EQ(QByteArray(copy->record(0, kRecord), kRecord), QByteArray(kRecord, 'a'))
        << "what was read stays";
    // The file as it is now, whole: a new copy.
    const auto now = lexi::MappedFile::shared(path);
    ASSERT_TRUE(now);
    EXPECT_NE(now, copy);
    EXPECT_EQ(QByteArray(now->record(0, kRecord), kRecord), QByteArray(kRecord, 'b'));
    EXPECT_EQ(QByteArray(now->record(1500, kRecord), kRecord), QByteArray(kRecord, 'b'));
    EXPECT_TRUE(now->intact());
}

} // namespace
