/*
 * Builds the byte images of the library's record files for tests, writes and reads them, and for a
 * while lowers the process's file-size limit. Each of the five file builders hands its records to
 * recordsFile with that layout's fixed record size and writer. writeDenseLibrary lays out a whole
 * folder with them, and writeManagerLibrary adds a lesson map and lessons on top of it.
 * FileSizeLimit keeps the old limit and SIGXFSZ handler from its constructor and puts both back in
 * its destructor.
 */
#include "tests/support/library_fixture.h"

#include "library/library_records.h"

#include <QFile>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace lexitest {

namespace {

// Record k goes at offset k * size in a zero-filled buffer: 3 records of size 8 give 24 bytes,
// with record 2 at byte 16; bytes a writer leaves alone stay zero.
template <typename T, typename Writer>
QByteArray recordsFile(const std::vector<T>& records, int size, Writer write) {
    QByteArray bytes(records.size() * size, '\0');
    for (std::size_t k = 0; k < records.size(); ++k)
        write(bytes.data() + k * size, records[k]);
    return bytes;
}

} // namespace

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A failed assertion returns only from this function; the test is still marked failed.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray readBytes(const QString& path) {
    QFile f(path);
    // A missing or unreadable file gives an empty array, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray lessonFile(const std::vector<cWordLesson>& records) {
    return recordsFile(records, lexi::LessonRecordLayout::kSize, lexi::writeLessonRecord);
}

QByteArray lessonMapFile(const std::vector<cWordLessonMap>& records) {
    return recordsFile(records, lexi::LessonMapRecordLayout::kSize, lexi::writeLessonMapRecord);
}

QByteArray englishFile(const std::vector<cWordEnglish>& records) {
    return recordsFile(records, lexi::EnglishRecordLayout::kSize, lexi::writeEnglishRecord);
}

QByteArray chineseFile(const std::vector<cWordChinese>& records) {
    return recordsFile(records, lexi::ChineseRecordLayout::kSize, lexi::writeChineseRecord);
}

QByteArray indexFile(const std::vector<cWordIndex>& records) {
    return recordsFile(records, lexi::IndexRecordLayout::kSize, lexi::writeIndexRecord);
}

DenseLibrary writeDenseLibrary(const QString& dir, int count,
                               const std::vector<cWordLessonMap>& map) {
    DenseLibrary lib{dir};
    // Each vector starts with one default record, the zero placeholder at record 0.
    std::vector<cWordEnglish> english(1);
    std::vector<cWordChinese> chinese(1);
    std::vector<cWordIndex> index(1);
    for (int k = 1; k <= count; ++k) {
        english.push_back({k, QStringLiteral("word%1").arg(k), QStringLiteral("abc%1").arg(k)});
        chinese.push_back({k, QStringLiteral("词%1").arg(k)});
        index.push_back({k, k, k});
    }
    writeBytes(lib.english(), englishFile(english));
    writeBytes(lib.chinese(), chineseFile(chinese));
    writeBytes(lib.englishIndex(), indexFile(index));
    writeBytes(lib.chineseIndex(), indexFile(index));
    // Added after the English and Chinese indexes are written, so only the main index has it: with
    // count 40 it has 42 records and the others 41.
    index.push_back({count + 1, 0, 0});
    writeBytes(lib.mainIndex(), indexFile(index));
    writeBytes(lib.lessonMap(), lessonMapFile(map));
    return lib;
}

DenseLibrary writeManagerLibrary(const QString& dir) {
    // Lesson 4's words are appended in the order 7, 3, 5.
    std::vector<cWordLessonMap> map{{}};
    for (int i = 1; i <= 25; ++i)
        map.push_back({i, 1});
    for (int i = 26; i <= 30; ++i)
        map.push_back({i, 2});
    for (int i : {7, 3, 5})
        map.push_back({i, 4});
    DenseLibrary lib = writeDenseLibrary(dir, 40, map);
    writeBytes(lib.lessons(), lessonFile({{},
                                          {1, "第一课", "初级", 1, 1},
                                          {2, "第二课", "初级", 1, 2},
                                          {3, "无组", "", 1, 3},
                                          {4, "复习", "中级", 2, 1}}));
    return lib;
}

FileSizeLimit::FileSizeLimit(long bytes) {
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    old_[0] = old.rlim_cur;
    old_[1] = old.rlim_max;
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
    // process.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered; keeping the hard limit lets the destructor raise it back.
    rlimit limited{static_cast<rlim_t>(bytes), old.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limited);
}

FileSizeLimit::~FileSizeLimit() {
    rlimit old{static_cast<rlim_t>(old_[0]), static_cast<rlim_t>(old_[1])};
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler_);
}

} // namespace lexitest
