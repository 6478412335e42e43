// The three word indexes (one format): any bytes open as the main, English and Chinese index
// and answer lookups and text searches; every entry found carries the number asked for, and
// the entries found by main number, written back as a main index, are found again.
#include "library/library_records.h"
#include "library/word_search.h"
#include "tests/fuzz/fuzz_support.h"

#include <map>

using namespace lexifuzz;

namespace {

using L = lexi::IndexRecordLayout;

QByteArray indexBytes(const std::vector<cWordIndex>& records) {
    QByteArray bytes((records.size() + 1) * L::kSize, '\0');
    for (std::size_t k = 0; k < records.size(); ++k)
        lexi::writeIndexRecord(bytes.data() + (k + 1) * L::kSize, records[k]);
    return bytes;
}

} // namespace

std::vector<QByteArray> fuzzSeeds() {
    return {indexBytes({{1, 1, 1}, {2, 2, 3}, {3, 3, 2}, {4, 3, 4}}),
            indexBytes({{1, 5, 5}, {1, 5, 5}, {1, 5, 5}, {2, 1, 1}, {7, 7, 7}})};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = scratchFile(QStringLiteral("mIndex.zorq"));
    const QByteArray bytes = input(data, size);
    writeFile(path, bytes);
    cWordSearch search;
    search.OpenIndexFile(path, path, path);

    std::map<int32_t, cWordIndex> byMain;
    for (qsizetype at = L::kSize; at + L::kSize <= bytes.size() && byMain.size() < 64;
         at += L::kSize) {
        const cWordIndex r = lexi::parseIndexRecord(bytes.constData() + at);
        for (const cWordIndex& m : search.FindWordByMainIndex(r.lIndex)) {
            FUZZ_CHECK(m.lIndex == r.lIndex);
            byMain.emplace(m.lIndex, m);
        }
        for (const cWordIndex& e : search.FindWordByEnglisIndex(r.lEindex))
            FUZZ_CHECK(e.lEindex == r.lEindex);
        for (const cWordIndex& c : search.FindWordByChineseIndex(r.lCindex))
            FUZZ_CHECK(c.lCindex == r.lCindex);
    }
    // Text searches through the same bytes as every other library file.
    const QString text = QString::fromLatin1(bytes.left(3));
    for (int mode = 0; mode <= 3; ++mode) {
        search.epEnum = mode;
        search.FindWordByEnglish(text, path, path, path, path, path, path);
        search.FindWordByChinese(text, path, path, path, path, path, path);
    }

    std::vector<cWordIndex> sorted;
    for (const auto& [main, record] : byMain)
        sorted.push_back(record);
    const QString copy = scratchFile(QStringLiteral("mIndexCopy.zorq"));
    writeFile(copy, indexBytes(sorted));
    cWordSearch again;
    again.OpenIndexFile(copy, copy, copy);
    for (const cWordIndex& r : sorted) {
        const cWordSearch::IndexResult hit = again.FindWordByMainIndex(r.lIndex);
        FUZZ_CHECK(hit.size() == 1 && hit[0] == r);
    }
    return 0;
}
