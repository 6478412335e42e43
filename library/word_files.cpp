#include "library/word_files.h"

#include "library/file_utils.h"
#include "library/library_records.h"
#include "library/match_mode.h"
#include "library/record_file.h"
#include "library/rounding.h"

#include <algorithm>

namespace lexi {

namespace {

// What differs between the two files.
int recordSize(const cWordEnglish*) {
    return EnglishRecordLayout::kSize;
}
int recordSize(const cWordChinese*) {
    return ChineseRecordLayout::kSize;
}
void parse(const char* r, cWordEnglish& w) {
    w = parseEnglishRecord(r);
}
void parse(const char* r, cWordChinese& w) {
    w = parseChineseRecord(r);
}
QString searchText(const cWordEnglish& w) {
    return w.sEnglish.toLower();
}
QString searchText(const cWordChinese& w) {
    return w.sChinese;
}
int32_t& numberOf(cWordEnglish& w) {
    return w.lEindex;
}
int32_t& numberOf(cWordChinese& w) {
    return w.lIndex;
}
int32_t numberOf(const cWordEnglish& w) {
    return w.lEindex;
}
int32_t numberOf(const cWordChinese& w) {
    return w.lIndex;
}

} // namespace

template <typename Word> WordFile<Word>::WordFile() : records_(1), searchTexts_(1) {}

template <typename Word> void WordFile<Word>::setPath(const QString& path) {
    if (fileExists(path))
        path_ = path;
}

template <typename Word> void WordFile<Word>::LoadAllWord() {
    if (!fileExists(path_))
        return;
    const int size = recordSize(static_cast<const Word*>(nullptr));
    const qint64 n = recordCount(fileLength(path_), size);
    if (n == Count() || n > INT32_MAX - 1)
        return;
    RecordFile file(path_, size);
    const QByteArray bytes = file.readRange(0, n + 1);
    records_.assign(n + 1, Word{});
    searchTexts_.assign(n + 1, QString());
    for (qint64 k = 0; k <= n; ++k) {
        parse(bytes.constData() + k * size, records_[k]);
        searchTexts_[k] = searchText(records_[k]);
    }
    sortedBySearchText_.clear();
}

template <typename Word> bool WordFile<Word>::ensureLoaded() {
    if (!fileExists(path_))
        return false;
    const qint64 n = recordCount(fileLength(path_), recordSize(static_cast<const Word*>(nullptr)));
    if (n != Count())
        LoadAllWord();
    return true;
}

template <typename Word> int32_t WordFile<Word>::numberAt(int32_t i) const {
    return numberOf(records_[i]);
}

template <typename Word> Word WordFile<Word>::findByNumber(int32_t number) {
    if (!ensureLoaded())
        return {};
    const Word* found = findLoaded(number);
    if (!found)
        return {};
    Word word = *found;
    numberOf(word) = number;
    return word;
}

template <typename Word> const Word* WordFile<Word>::findLoaded(int32_t number) const {
    const int32_t n = Count();
    if (number <= 0 || number >= n || n == 0)
        return nullptr;
    int32_t at = number;
    if (numberAt(at) != number) {
        if (number < numberAt(0) || number > numberAt(n - 1))
            return nullptr;
        // Not dense: find the record that carries the number in an ascending file.
        auto first = records_.begin();
        auto last = records_.begin() + n;
        auto it = std::lower_bound(first, last, number,
                                   [](const Word& w, int32_t x) { return numberOf(w) < x; });
        if (it == last || numberOf(*it) != number)
            return nullptr;
        at = static_cast<int32_t>(it - first);
    }
    return &records_[at];
}

template <typename Word>
std::vector<int32_t> WordFile<Word>::matchingRecords(const QString& s, int32_t mode) {
    std::vector<int32_t> hits;
    if (!ensureLoaded() || Count() == 0)
        return hits;
    const int32_t n = Count();
    if (mode == StartsWith && !s.isEmpty()) {
        // Texts that start with s sit together in sorted order.
        if (sortedBySearchText_.empty()) {
            sortedBySearchText_.resize(n + 1);
            for (int32_t i = 0; i <= n; ++i)
                sortedBySearchText_[i] = i;
            std::stable_sort(
                sortedBySearchText_.begin(), sortedBySearchText_.end(),
                [&](int32_t a, int32_t b) { return searchTexts_[a] < searchTexts_[b]; });
        }
        auto it =
            std::lower_bound(sortedBySearchText_.begin(), sortedBySearchText_.end(), s,
                             [&](int32_t i, const QString& x) { return searchTexts_[i] < x; });
        for (; it != sortedBySearchText_.end() && searchTexts_[*it].startsWith(s); ++it)
            hits.push_back(*it);
        if (!std::is_sorted(hits.begin(), hits.end())) // files sorted by headword already are
            std::sort(hits.begin(), hits.end());
        return hits;
    }
    for (int32_t i = 0; i <= n; ++i)
        if (textMatches(searchTexts_[i], s, mode))
            hits.push_back(i);
    return hits;
}

template class WordFile<cWordEnglish>;
template class WordFile<cWordChinese>;

} // namespace lexi

cWordEnglish cDBEnglish::FindEnglishWordInMemoryByIndex(int32_t number) {
    return file_.findByNumber(number);
}

std::vector<cWordEnglish> cDBEnglish::FindEnglishWordInMemoryByStr(const QString& s, int32_t mode) {
    std::vector<cWordEnglish> found;
    const std::vector<int32_t> hits = file_.matchingRecords(s, mode);
    found.reserve(hits.size());
    for (int32_t i : hits)
        found.push_back(file_.record(i)); // as stored, not lowered
    return found;
}

cWordChinese cDBChinese::FindChineseWordByIndex(int32_t number) {
    return file_.findByNumber(number);
}

lexi::KeyedCollection<cWordChinese> cDBChinese::FindChineseWordByStr(const QString& s,
                                                                     int32_t mode) {
    lexi::KeyedCollection<cWordChinese> found;
    for (int32_t i : file_.matchingRecords(s, mode))
        found.add(file_.record(i).lIndex, file_.record(i));
    return found;
}
