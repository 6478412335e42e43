/*
 * Searches the word files by brute force, for comparison. Each search parses whole files into
 * vectors whose slot k is record k and tests every headword or meaning with plain::matches. For
 * each hit, walkRun walks the index entries carrying that record's number, and add turns each into
 * one word per main number. The other language's text is filled in afterwards by byNumber. Results
 * keep the word file's order, then the run's visiting order.
 */
#include "tests/support/reference_word_search.h"

#include "tests/support/reference_formats.h"

#include <QFile>
#include <QSet>

namespace lexitest {

namespace {

// Records 0..n of a file in one read, zeros past its end.
template <typename Record, typename Parse>
std::vector<Record> readAll(const QString& path, qint64 n, int size, Parse parse) {
    std::vector<Record> records;
    if (n < 0)
        return records;
    QByteArray bytes((n + 1) * size, Qt::Uninitialized);
    QFile f(path);
    qint64 got = 0;
    if (f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        got = std::max<qint64>(0, f.read(bytes.data(), bytes.size()));
    std::fill(bytes.data() + got, bytes.data() + bytes.size(), '\0');
    records.reserve(n + 1);
    for (qint64 k = 0; k <= n; ++k)
        records.push_back(parse(bytes.constData() + k * size));
    return records;
}

// Records 0..n with n = length / 12 - 1 rounded; record 0 alone when there are none.
std::vector<cWordIndex> readIndex(const QString& path) {
    const qint64 length = plain::length(path);
    // Example: 96 bytes give n 7, so records 0..7. A missing file, or one of 18 bytes or less,
    // gives n 0 and just the placeholder.
    const qint64 n = length < 0 ? 0 : plain::rounded(length - 12, 12);
    if (n <= 0)
        return {cWordIndex{}};
    return readAll<cWordIndex>(path, n, 12, plain::indexRecord);
}

// Records 0..n with n = length / size rounded; nothing when there is no file.
template <typename Record>
std::vector<Record> readWords(const QString& path, int size, Record (*parse)(const char*)) {
    if (!plain::isFile(path))
        return {};
    // Example: a 434-byte English file (7 records) gives n 7, so slot 7 lies past the end and
    // parses as zeros, that is number 0 and empty text.
    return readAll<Record>(path, plain::rounded(plain::length(path), size), size, parse);
}

// The run of x: the hit of the binary search, the equal records above, those below.
template <typename Visit>
void walkRun(const std::vector<cWordIndex>& a, int32_t cWordIndex::*field, int32_t x, Visit visit) {
    const int32_t N = int32_t(a.size()) - 1;
    // Slot 0 is left out. The search covers a[1..N], which must be sorted by field for the binary
    // search to hold.
    if (N <= 0 || x < a[1].*field || x > a[N].*field)
        return;
    int32_t m = -1;
    if (x == a[1].*field) {
        m = 1;
    } else if (x == a[N].*field) {
        m = N;
    } else {
        // lo and hi are never probed themselves, since mid stays strictly between them and both
        // ends were checked above. Example: fields 2,5,5,5,9 in slots 1..5 and x 5 give mid 2, a
        // hit; slots 3 and 4 are then visited, and slot 1 stops the downward walk.
        int32_t lo = 0, hi = N;
        while (hi - lo >= 2 && m < 0) {
            const int32_t mid = lo + (hi - lo) / 2;
            if (a[mid].*field < x)
                lo = mid;
            else if (a[mid].*field == x)
                m = mid;
            else
                hi = mid;
        }
    }
    // When x lies inside the range but is absent, nothing is visited.
    if (m < 0)
        return;
    visit(a[m]);
    for (int32_t k = m + 1; k <= N && a[k].*field == x; ++k)
        visit(a[k]);
    for (int32_t k = m - 1; k >= 1 && a[k].*field == x; --k)
        visit(a[k]);
}

// By number in a word file: record k when it carries k, else the record carrying it.
template <typename Record, typename Number>
const Record* byNumber(const std::vector<Record>& records, int32_t number, Number numberOf) {
    const int32_t n = int32_t(records.size()) - 1;
    // Slot n is excluded; in readWords' vectors that is the zero-filled slot past the file's end.
    if (number <= 0 || number >= n)
        return nullptr;
    if (numberOf(records[number]) == number)
        return &records[number];
    for (int32_t i = 0; i < n; ++i)
        if (numberOf(records[i]) == number)
            return &records[i];
    return nullptr;
}

// Deduplicates by main number and keeps the first word added for it, so the visiting order decides
// whose text appears.
void add(std::vector<cAWord>& result, QSet<int32_t>& keys, cAWord w) {
    if (!keys.contains(w.lIndex)) {
        keys.insert(w.lIndex);
        result.push_back(std::move(w));
    }
}

} // namespace

std::vector<cAWord> referenceEnglishSearch(const LibraryPaths& lib, const QString& text,
                                           int32_t mode) {
    std::vector<cAWord> result;
    // Both the search text and each headword are lower-cased, so English matching ignores case.
    const QString s = text.toLower();
    const auto index = readIndex(lib.englishIndex);
    const auto english = readWords<cWordEnglish>(lib.english, 62, plain::englishRecord);
    if (english.size() <= 1)
        return result;
    QSet<int32_t> keys;
    for (const cWordEnglish& e : english)
        if (plain::matches(e.sEnglish.toLower(), s, mode))
            walkRun(index, &cWordIndex::lEindex, e.lEindex, [&](const cWordIndex& i) {
                add(result, keys, {i.lIndex, i.lEindex, i.lCindex, e.sEnglish, e.sABC, QString()});
            });
    const auto chinese = readWords<cWordChinese>(lib.chinese, 74, plain::chineseRecord);
    // A word whose Chinese number is not found keeps an empty meaning.
    for (cAWord& w : result)
        if (const cWordChinese* c =
                byNumber(chinese, w.lCindex, [](const cWordChinese& r) { return r.lIndex; }))
            w.sChinese = c->sChinese;
    return result;
}

std::vector<cAWord> referenceChineseSearch(const LibraryPaths& lib, const QString& text,
                                           int32_t mode) {
    std::vector<cAWord> result;
    const auto index = readIndex(lib.chineseIndex);
    const auto chinese = readWords<cWordChinese>(lib.chinese, 74, plain::chineseRecord);
    if (chinese.size() <= 1)
        return result;
    QSet<int32_t> keys, numbers;
    for (const cWordChinese& c : chinese) {
        // Meanings are matched with case. A Chinese number already walked is skipped, so a number
        // that sits on several records is walked once, with the first matching record's text.
        if (!plain::matches(c.sChinese, text, mode) || numbers.contains(c.lIndex))
            continue;
        numbers.insert(c.lIndex);
        walkRun(index, &cWordIndex::lCindex, c.lIndex, [&](const cWordIndex& i) {
            add(result, keys, {i.lIndex, i.lEindex, c.lIndex, QString(), QString(), c.sChinese});
        });
    }
    const auto english = readWords<cWordEnglish>(lib.english, 62, plain::englishRecord);
    for (cAWord& w : result)
        if (const cWordEnglish* e =
                byNumber(english, w.lEindex, [](const cWordEnglish& r) { return r.lEindex; })) {
            w.sEnglish = e->sEnglish;
            w.sABC = e->sABC;
        }
    return result;
}

} // namespace lexitest
