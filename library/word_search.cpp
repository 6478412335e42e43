#include "library/word_search.h"

#include "library/file_stamp.h"
#include "library/file_utils.h"
#include "library/library_records.h"
#include "library/rounding.h"

void cWordSearch::Index::load(const QString& path) {
    // Tried once; read again only when the file read before has changed since (size, times,
    // inode), so a library rewritten under a running program is not read half old, half new.
    if (read &&
        (!file || (file->intact() && lexi::stampOf(path) == lexi::stampOf(file->identity()))))
        return;
    read = true; // set even when the loading fails: an index is tried once
    file.reset();
    n = 0;
    const qint64 length = lexi::fileLength(path);
    const qint64 count = length < 0
                             ? 0
                             : lexi::roundHalfEvenDiv(length - lexi::IndexRecordLayout::kSize,
                                                      lexi::IndexRecordLayout::kSize);
    if (count <= 0 || count > INT32_MAX - 1)
        return;
    file = lexi::MappedFile::shared(path);
    if (!file)
        return;
    n = static_cast<int32_t>(count);
}

cWordIndex cWordSearch::Index::at(int32_t k) const {
    constexpr int kSize = lexi::IndexRecordLayout::kSize;
    if (!file || k < 0 || k > n)
        return {};
    if (const char* r = file->record(k, kSize))
        return lexi::parseIndexRecord(r);
    char buf[kSize];
    file->copyRecord(k, kSize, buf);
    return lexi::parseIndexRecord(buf);
}

bool cWordSearch::OpenIndexFile(const QString& spMIndexFile, const QString& spEIndexFile,
                                const QString& spCIndexFile) {
    if (!lexi::pathExists(spMIndexFile) || !lexi::pathExists(spEIndexFile) ||
        !lexi::pathExists(spCIndexFile))
        return false;
    ReadIndexFiles(spMIndexFile, spEIndexFile, spCIndexFile);
    return true;
}

void cWordSearch::ReadIndexFiles(const QString& main, const QString& english,
                                 const QString& chinese) {
    main_.load(main);
    english_.load(english);
    chinese_.load(chinese);
}

int32_t cWordSearch::binarySearch(const Index& index, int32_t cWordIndex::*field, int32_t x) {
    const int32_t N = index.count();
    if (N <= 0 || !index.read)
        return -1;
    auto key = [&](int32_t k) { return index.key(k, field); };
    if (x < key(1) || x > key(N))
        return -1;
    if (x == key(1))
        return 1;
    if (x == key(N))
        return N;
    int32_t lo = 0;
    int32_t hi = N;
    while (hi - lo >= 2) {
        const int32_t m = lo + (hi - lo) / 2;
        if (key(m) < x)
            lo = m;
        else if (key(m) == x)
            return m;
        else
            hi = m;
    }
    return -1;
}

template <typename Visit>
void cWordSearch::visitRun(const Index& index, int32_t cWordIndex::*field, int32_t x, Visit visit) {
    // In a dense index record x carries x; when its neighbours do not, the run is that one
    // record, which is what the binary search would find, without its page touches.
    const int32_t N = index.count();
    if (index.read && x >= 1 && x <= N && index.key(x, field) == x &&
        (x == 1 || index.key(x - 1, field) != x) && (x == N || index.key(x + 1, field) != x)) {
        visit(index.at(x));
        return;
    }
    const int32_t m = binarySearch(index, field, x);
    if (m < 0)
        return;
    visit(index.at(m));
    // The hit, then the equal records above it ascending, then those below it descending.
    for (int32_t k = m + 1; k <= N; ++k) {
        const cWordIndex r = index.at(k);
        if (r.*field != x)
            break;
        visit(r);
    }
    for (int32_t k = m - 1; k >= 1; --k) {
        const cWordIndex r = index.at(k);
        if (r.*field != x)
            break;
        visit(r);
    }
}

cWordSearch::IndexResult cWordSearch::runOf(const Index& index, int32_t cWordIndex::*field,
                                            int32_t x) {
    IndexResult result;
    visitRun(index, field, x, [&](const cWordIndex& r) { result.add(r.lIndex, r); });
    return result;
}

cWordSearch::IndexResult cWordSearch::FindWordByMainIndex(int32_t lIndex) const {
    IndexResult result;
    const int32_t m = binarySearch(main_, &cWordIndex::lIndex, lIndex);
    if (m >= 0) {
        const cWordIndex r = main_.at(m);
        result.add(r.lIndex, r);
    }
    return result;
}

cWordSearch::IndexResult cWordSearch::FindWordByEnglisIndex(int32_t lEindex) const {
    return runOf(english_, &cWordIndex::lEindex, lEindex);
}

cWordSearch::IndexResult cWordSearch::FindWordByChineseIndex(int32_t lCindex) const {
    return runOf(chinese_, &cWordIndex::lCindex, lCindex);
}

bool cWordSearch::allIntact() const {
    return main_.intact() && english_.intact() && chinese_.intact() && (!oDBE || oDBE->Intact()) &&
           (!oDBC || oDBC->Intact());
}

template <typename Search>
cWordSearch::WordResult cWordSearch::untilIntact(const QString& mainIndex,
                                                 const QString& englishIndex,
                                                 const QString& chineseIndex, Search search) {
    // A library file written during the search: the search runs again on the files as they
    // are now, never on a mix of old and new records.
    for (int attempt = 0; attempt < lexi::kAttempts; ++attempt) {
        ReadIndexFiles(mainIndex, englishIndex, chineseIndex);
        WordResult result = search();
        if (allIntact())
            return result;
    }
    return {};
}

namespace {

// The number a word record carries, which its language's index runs are keyed by.
int32_t numberOf(const cWordEnglish& e) {
    return e.lEindex;
}

int32_t numberOf(const cWordChinese& c) {
    return c.lIndex;
}

} // namespace

template <typename Searched, typename Other, typename Made, typename Fill>
cWordSearch::WordResult cWordSearch::textSearch(const QString& s, Searched& searched,
                                                const Index& index, int32_t cWordIndex::*field,
                                                Other otherFile, Made made, Fill fill) {
    WordResult result;
    // The runs are walked in place: a main number a run repeats is skipped by the result too.
    // A number two matches share adds nothing the second time, so its run is walked once.
    const std::vector<int32_t> matches = searched.MatchingRecords(s, epEnum);
    result.reserve(matches.size());
    lexi::NumberSet walked;
    for (int32_t m : matches) {
        const auto match = searched.Record(m);
        const int32_t number = numberOf(match);
        if (!walked.insert(number))
            continue;
        visitRun(index, field, number, [&](const cWordIndex& i) {
            result.addMade(i.lIndex, [&] { return made(i, match); });
        });
    }
    if (result.empty())
        return result;
    // One look at the other file for the whole result, not one per word.
    auto& other = otherFile();
    if (!other.LoadIfPresent())
        return result;
    for (cAWord& w : result)
        fill(other, w);
    return result;
}

cWordSearch::WordResult
cWordSearch::FindWordByEnglish(const QString& spBeWord, const QString& /*spLessonMapFile*/,
                               const QString& spMainIndexFile, const QString& spChinIndexFile,
                               const QString& spEngIndexFile, const QString& spChineseFile,
                               const QString& spEnglishFile) {
    const QString s = spBeWord.toLower();
    return untilIntact(spMainIndexFile, spEngIndexFile, spChinIndexFile, [&] {
        englishWords(spEnglishFile); // loaded by the search itself
        return textSearch(
            s, *oDBE, english_, &cWordIndex::lEindex,
            [&]() -> cDBChinese& { return chineseWords(spChineseFile); },
            [](const cWordIndex& i, const cWordEnglish& e) {
                return cAWord{i.lIndex, i.lEindex, i.lCindex, e.sEnglish, e.sABC, QString()};
            },
            [](cDBChinese& file, cAWord& w) {
                if (const auto c = file.FindLoaded(w.lCindex))
                    w.sChinese = c->sChinese;
            });
    });
}

cWordSearch::WordResult
cWordSearch::FindWordByChinese(const QString& spChinese, const QString& /*spLessonMapFile*/,
                               const QString& spMainIndexFile, const QString& spChinIndexFile,
                               const QString& spEngIndexFile, const QString& spChineseFile,
                               const QString& spEnglishFile) {
    return untilIntact(spMainIndexFile, spEngIndexFile, spChinIndexFile, [&] {
        chineseWords(spChineseFile); // loaded by the search itself
        return textSearch(
            spChinese, *oDBC, chinese_, &cWordIndex::lCindex,
            [&]() -> cDBEnglish& { return englishWords(spEnglishFile); },
            [](const cWordIndex& i, const cWordChinese& c) {
                return cAWord{i.lIndex, i.lEindex, c.lIndex, QString(), QString(), c.sChinese};
            },
            [](cDBEnglish& file, cAWord& w) {
                if (const auto e = file.FindLoaded(w.lEindex)) {
                    w.sEnglish = e->sEnglish;
                    w.sABC = e->sABC;
                }
            });
    });
}

cDBEnglish& cWordSearch::englishWords(const QString& path) {
    if (!oDBE)
        oDBE = std::make_unique<cDBEnglish>();
    oDBE->setEnglishDBFile(path);
    return *oDBE;
}

cDBChinese& cWordSearch::chineseWords(const QString& path) {
    if (!oDBC)
        oDBC = std::make_unique<cDBChinese>();
    oDBC->setChineseDBFile(path);
    return *oDBC;
}
