#include "library/lesson_library.h"

#include "library/file_utils.h"
#include "library/lesson_map_index.h"
#include "library/library_records.h"
#include "library/mapped_file.h"
#include "library/rounding.h"
#include "library/word_files.h"

#include <QFile>
#include <array>
#include <new>

using namespace lexi;

namespace {

// The highest record number of a file as the loaders count it: length / size − 1, rounded.
qint64 lastRecord(qint64 length, int size) {
    return roundHalfEvenDiv(length - size, size);
}

// Main-index record carrying number L, in an index that should be dense but is not: a binary
// search over records 1..last of an ascending index.
bool findMainRecord(const MappedFile& main, qint64 last, int32_t L, cWordIndex& out) {
    std::array<char, IndexRecordLayout::kSize> buf;
    qint64 lo = 1;
    qint64 hi = last;
    while (lo <= hi) {
        const qint64 mid = lo + (hi - lo) / 2;
        const cWordIndex rec = parseIndexRecord(main.recordOr(mid, buf));
        if (rec.lIndex == L) {
            out = rec;
            return true;
        }
        if (rec.lIndex < L)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return false;
}

} // namespace

std::vector<cWordLesson> cDBLesson::LoadWordLesson(const QString& spWordLessFile) const {
    std::vector<cWordLesson> lessons;
    const qint64 length = fileLength(spWordLessFile);
    if (length < 0)
        return lessons;
    const qint64 n = recordCount(length, LessonRecordLayout::kSize);
    MappedFile file;
    if (n <= 0 || n > INT32_MAX || !file.open(spWordLessFile))
        return lessons;
    // Records 1..n: the last lies past the end of a whole file and reads as zeros.
    try {
        lessons.reserve(n);
        std::array<char, LessonRecordLayout::kSize> buf;
        for (qint64 k = 1; k <= n; ++k)
            lessons.push_back(parseLessonRecord(file.recordOr(k, buf)));
    } catch (const std::bad_alloc&) {
        return {}; // more lessons than memory: as a damaged file
    }
    return lessons;
}

std::vector<cWordLessonMap> cDBLesson::LoadLessonMap(const QString& spLessonMapFile,
                                                     int32_t lLessonID) const {
    // A map written during the load is loaded again as it is now, never half old, half new.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        bool intact = true;
        std::vector<cWordLessonMap> entries = lessonMapRun(spLessonMapFile, lLessonID, intact);
        if (intact)
            return entries;
    }
    return {};
}

std::vector<cWordLessonMap> cDBLesson::lessonMapRun(const QString& spLessonMapFile,
                                                    int32_t lLessonID, bool& intact) const {
    std::vector<cWordLessonMap> entries;
    if (!fileExists(spLessonMapFile))
        return entries;
    auto index = LessonMapIndex::forFile(spLessonMapFile);
    if (!index)
        return entries;
    const LessonRun run = index->firstRun(lLessonID);
    if (run.length == 0)
        return entries;

    // The part of the run inside the file is read; the rest lies in the zero fill of the scan.
    constexpr int kSize = LessonMapRecordLayout::kSize;
    const qint64 inFile = std::clamp<qint64>(index->fileRecords() - run.first, 0, run.length);
    try {
        // The file as the process shares it; a map too big to hold has its run read alone.
        const auto file = MappedFile::shared(spLessonMapFile);
        QByteArray span;
        if (!file) {
            span.resize(inFile * kSize);
            QFile f;
            qint64 got = 0;
            if (openRegularFile(f, spLessonMapFile) && f.seek(run.first * kSize))
                got = std::max<qint64>(0, f.read(span.data(), span.size()));
            std::fill(span.data() + got, span.data() + span.size(), '\0');
        }
        entries.reserve(run.length);
        std::array<char, kSize> buf;
        for (qint64 i = 0; i < inFile; ++i) {
            const cWordLessonMap entry = parseLessonMapRecord(
                file ? file->recordOr(run.first + i, buf) : span.constData() + i * kSize);
            if (entry.lLindex != lLessonID) {
                intact = !file || file->intact();
                return entries; // the file changed under the index
            }
            entries.push_back(entry);
        }
        intact = !file || file->intact();
        entries.resize(run.length, cWordLessonMap{0, lLessonID});
    } catch (const std::bad_alloc&) {
        return {};
    }
    return entries;
}

std::vector<cAWord> cDBLesson::LoadLessonAllWord(const QString& spLessonMapFile,
                                                 const QString& spMainIndexFile,
                                                 const QString& spChineseFile,
                                                 const QString& spEnglishFile,
                                                 int32_t lLessonID) const {
    // Files written during the load: loaded again as they are now.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        bool intact = true;
        std::vector<cAWord> words = lessonWords(spLessonMapFile, spMainIndexFile, spChineseFile,
                                                spEnglishFile, lLessonID, intact);
        if (intact)
            return words;
    }
    return {};
}

std::vector<cAWord> cDBLesson::lessonWords(const QString& spLessonMapFile,
                                           const QString& spMainIndexFile,
                                           const QString& spChineseFile,
                                           const QString& spEnglishFile, int32_t lLessonID,
                                           bool& intact) const {
    std::vector<cAWord> words;
    if (!fileExists(spChineseFile) || !fileExists(spEnglishFile) || !fileExists(spMainIndexFile))
        return words;
    const qint64 lastC = lastRecord(fileLength(spChineseFile), ChineseRecordLayout::kSize);
    const qint64 lastE = lastRecord(fileLength(spEnglishFile), EnglishRecordLayout::kSize);
    const qint64 lastM = lastRecord(fileLength(spMainIndexFile), IndexRecordLayout::kSize);

    const std::vector<cWordLessonMap> entries = LoadLessonMap(spLessonMapFile, lLessonID);
    if (entries.empty())
        return words;

    // Shared with the other loads of the process: a lesson touches its own words only.
    const auto mainFile = MappedFile::shared(spMainIndexFile);
    const auto chineseFile = MappedFile::shared(spChineseFile);
    const auto englishFile = MappedFile::shared(spEnglishFile);
    if (!mainFile || !chineseFile || !englishFile)
        return words;
    const MappedFile &main = *mainFile, &chinese = *chineseFile, &english = *englishFile;
    std::array<char, IndexRecordLayout::kSize> mainBuf;
    std::array<char, ChineseRecordLayout::kSize> chineseBuf;
    std::array<char, EnglishRecordLayout::kSize> englishBuf;
    try {
        words.reserve(entries.size());
        for (const cWordLessonMap& entry : entries) {
            const int32_t L = entry.lIndex;
            // The main index's last record is never reachable from a lesson.
            if (L <= 0 || L >= lastM)
                continue;
            cWordIndex at = parseIndexRecord(main.recordOr(L, mainBuf));
            if (at.lIndex != L && !findMainRecord(main, lastM, L, at))
                break;
            // A word number outside its file's records ends the list.
            if (at.lCindex < 0 || at.lCindex > lastC || at.lEindex < 0 || at.lEindex > lastE)
                break;
            const cWordChinese meaning =
                parseChineseRecord(chinese.recordOr(at.lCindex, chineseBuf));
            const cWordEnglish headword =
                parseEnglishRecord(english.recordOr(at.lEindex, englishBuf));
            words.push_back({at.lIndex, at.lEindex, at.lCindex, headword.sEnglish, headword.sABC,
                             meaning.sChinese});
        }
    } catch (const std::bad_alloc&) {
        // What was gathered so far, as after any failure.
    }
    intact = main.intact() && chinese.intact() && english.intact();
    return words;
}
