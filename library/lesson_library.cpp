#include "library/lesson_library.h"

#include "library/file_utils.h"
#include "library/lesson_map_index.h"
#include "library/library_records.h"
#include "library/record_file.h"
#include "library/rounding.h"

#include <QFile>
#include <array>

using namespace lexi;

namespace {

// The highest record number of a file as the loaders count it: length / size − 1, rounded.
qint64 lastRecord(qint64 length, int size) {
    return roundHalfEvenDiv(length - size, size);
}

// Main-index record carrying number L, in an index that should be dense but is not: a binary
// search over records 1..last of an ascending index.
bool findMainRecord(RecordFile& main, qint64 last, int32_t L, cWordIndex& out) {
    std::array<char, IndexRecordLayout::kSize> buf;
    qint64 lo = 1;
    qint64 hi = last;
    while (lo <= hi) {
        const qint64 mid = lo + (hi - lo) / 2;
        if (!main.read(mid, buf.data()))
            return false;
        const cWordIndex rec = parseIndexRecord(buf.data());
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
    RecordFile file(spWordLessFile, LessonRecordLayout::kSize);
    const QByteArray bytes = file.readRange(0, n + 1);
    for (qint64 k = 1; k <= n; ++k)
        lessons.push_back(parseLessonRecord(bytes.constData() + k * LessonRecordLayout::kSize));
    return lessons;
}

std::vector<cWordLessonMap> cDBLesson::LoadLessonMap(const QString& spLessonMapFile,
                                                     int32_t lLessonID) const {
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
    const qint64 inFile = std::clamp<qint64>(index->fileRecords() - run.first, 0, run.length);
    RecordFile file(spLessonMapFile, LessonMapRecordLayout::kSize);
    const QByteArray bytes = file.readRange(run.first, inFile);
    entries.reserve(run.length);
    for (qint64 i = 0; i < inFile; ++i) {
        const cWordLessonMap entry =
            parseLessonMapRecord(bytes.constData() + i * LessonMapRecordLayout::kSize);
        if (entry.lLindex != lLessonID)
            return entries; // the file changed under the index
        entries.push_back(entry);
    }
    entries.resize(run.length, cWordLessonMap{0, lLessonID});
    return entries;
}

std::vector<cAWord> cDBLesson::LoadLessonAllWord(const QString& spLessonMapFile,
                                                 const QString& spMainIndexFile,
                                                 const QString& spChineseFile,
                                                 const QString& spEnglishFile,
                                                 int32_t lLessonID) const {
    std::vector<cAWord> words;
    if (!fileExists(spChineseFile) || !fileExists(spEnglishFile) || !fileExists(spMainIndexFile))
        return words;
    const qint64 lastC = lastRecord(fileLength(spChineseFile), ChineseRecordLayout::kSize);
    const qint64 lastE = lastRecord(fileLength(spEnglishFile), EnglishRecordLayout::kSize);
    const qint64 lastM = lastRecord(fileLength(spMainIndexFile), IndexRecordLayout::kSize);

    const std::vector<cWordLessonMap> entries = LoadLessonMap(spLessonMapFile, lLessonID);
    if (entries.empty())
        return words;

    RecordFile main(spMainIndexFile, IndexRecordLayout::kSize);
    RecordFile chinese(spChineseFile, ChineseRecordLayout::kSize);
    RecordFile english(spEnglishFile, EnglishRecordLayout::kSize);
    std::array<char, IndexRecordLayout::kSize> mainBuf;
    std::array<char, ChineseRecordLayout::kSize> chineseBuf;
    std::array<char, EnglishRecordLayout::kSize> englishBuf;
    words.reserve(entries.size());

    for (const cWordLessonMap& entry : entries) {
        const int32_t L = entry.lIndex;
        // The main index's last record is never reachable from a lesson.
        if (L <= 0 || L >= lastM)
            continue;
        if (!main.read(L, mainBuf.data()))
            break;
        cWordIndex at = parseIndexRecord(mainBuf.data());
        if (at.lIndex != L && !findMainRecord(main, lastM, L, at))
            break;
        // A word number outside its file's records ends the list.
        if (at.lCindex < 0 || at.lCindex > lastC || at.lEindex < 0 || at.lEindex > lastE)
            break;
        if (!chinese.read(at.lCindex, chineseBuf.data()) ||
            !english.read(at.lEindex, englishBuf.data()))
            break;
        const cWordChinese meaning = parseChineseRecord(chineseBuf.data());
        const cWordEnglish headword = parseEnglishRecord(englishBuf.data());
        words.push_back({at.lIndex, at.lEindex, at.lCindex, headword.sEnglish, headword.sABC,
                         meaning.sChinese});
    }
    return words;
}
