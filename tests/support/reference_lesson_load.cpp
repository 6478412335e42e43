/*
 * Rebuilds a lesson's words from the raw record files. referenceLessonMap collects the lesson's
 * entries from the map, and referenceLessonWords follows each entry's main number through the main
 * index to the English and Chinese records. Each file's last record number comes from its length,
 * rounded by plain::rounded, and bytes past a file's end read as zeros.
 */
#include "tests/support/reference_lesson_load.h"

#include "tests/support/reference_formats.h"

#include <QFile>

namespace lexitest {

namespace {

// Records 0..last of a file in one read; only what lies past the end of the file is zeroed.
QByteArray wholeFile(const QString& path, qint64 last, int size) {
    // The buffer is (last + 1) * size bytes; an empty file gives last -1 and so an empty buffer.
    QByteArray bytes(std::max<qint64>(0, (last + 1) * size), Qt::Uninitialized);
    QFile f(path);
    qint64 got = 0;
    if (f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        got = std::max<qint64>(0, f.read(bytes.data(), bytes.size()));
    // Zeros also fill the whole buffer when the file cannot be opened or the read fails.
    std::fill(bytes.data() + got, bytes.data() + bytes.size(), '\0');
    return bytes;
}

} // namespace

std::vector<cWordLessonMap> referenceLessonMap(const QString& mapFile, int32_t lessonId) {
    std::vector<cWordLessonMap> result;
    if (!plain::isFile(mapFile))
        return result;
    const qint64 length = plain::length(mapFile);
    // Example: an 80-byte map gives last 9 (records 0..9), and blocks = round((9 + 1000) / 1000) =
    // 1.
    const qint64 last = plain::rounded(length - 8, 8);
    const qint64 blocks = plain::rounded(last + 1000, 1000);
    QFile f(mapFile);
    f.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    bool matched = false;
    // Each block holds 1001 records (8008 bytes), so in that example one read covers all 10
    // records and zeros the rest.
    QByteArray block(1001 * 8, Qt::Uninitialized);
    for (qint64 b = 0; b < blocks; ++b) {
        // Consecutive blocks: the file position moves on by itself.
        const qint64 got = std::max<qint64>(0, f.read(block.data(), block.size()));
        std::fill(block.data() + got, block.data() + block.size(), '\0');
        for (int i = 0; i < 1001; ++i) {
            const cWordLessonMap e = plain::lessonMapRecord(block.constData() + i * 8);
            if (e.lLindex == lessonId) {
                result.push_back(e);
                matched = true;
            } else if (matched) {
                // After a match, the first record of any other lesson ends the search, so only the
                // first run of consecutive matches is returned.
                return result;
            }
        }
    }
    return result;
}

std::vector<cAWord> referenceLessonWords(const QString& mapFile, const QString& mainIndexFile,
                                         const QString& chineseFile, const QString& englishFile,
                                         int32_t lessonId) {
    std::vector<cAWord> words;
    if (!plain::isFile(chineseFile) || !plain::isFile(englishFile) || !plain::isFile(mainIndexFile))
        return words;
    const qint64 lastC = plain::rounded(plain::length(chineseFile) - 74, 74);
    const qint64 lastE = plain::rounded(plain::length(englishFile) - 62, 62);
    const qint64 lastM = plain::rounded(plain::length(mainIndexFile) - 12, 12);
    const auto entries = referenceLessonMap(mapFile, lessonId);
    if (entries.empty())
        return words;
    const QByteArray chinese = wholeFile(chineseFile, lastC, 74);
    const QByteArray english = wholeFile(englishFile, lastE, 62);
    const QByteArray main = wholeFile(mainIndexFile, lastM, 12);
    for (const cWordLessonMap& e : entries) {
        const int32_t L = e.lIndex;
        // Number 0 and the main index's record lastM are never looked up.
        if (L <= 0 || L >= lastM)
            continue;
        const cWordIndex at = plain::indexRecord(main.constData() + qint64(L) * 12);
        // A main record that does not carry its own number, or that points outside the word files,
        // ends the whole loop; the words found before it are kept.
        if (at.lIndex != L || at.lCindex < 0 || at.lCindex > lastC || at.lEindex < 0 ||
            at.lEindex > lastE)
            break;
        const cWordChinese c = plain::chineseRecord(chinese.constData() + qint64(at.lCindex) * 74);
        const cWordEnglish w = plain::englishRecord(english.constData() + qint64(at.lEindex) * 62);
        words.push_back({at.lIndex, at.lEindex, at.lCindex, w.sEnglish, w.sABC, c.sChinese});
    }
    return words;
}

} // namespace lexitest
