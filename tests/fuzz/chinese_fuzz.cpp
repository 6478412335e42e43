// The Chinese word file "wordChinese.zorq": any bytes load and answer lookups and text
// searches; the records written back load again to the same records.
#include "library/match_mode.h"
#include "library/word_files.h"
#include "tests/fuzz/word_file_fuzz.h"

#include <set>

using namespace lexifuzz;

namespace {

using L = lexi::ChineseRecordLayout;

// The file's records found by their numbers (each number once, the placeholder's 0 left out),
// in file order.
std::vector<cWordChinese> found(const QString& path, cDBChinese& file) {
    file.setChineseDBFile(path);
    file.LoadAllWord();
    const QByteArray bytes = readFile(path);
    std::vector<cWordChinese> records;
    std::set<int32_t> seen = {0};
    for (qsizetype at = 0; at + L::kSize <= bytes.size(); at += L::kSize) {
        const int32_t number = lexi::parseChineseRecord(bytes.constData() + at).lIndex;
        if (!seen.insert(number).second)
            continue;
        const cWordChinese* w = file.FindLoaded(number);
        FUZZ_CHECK(w && w->lIndex == number);
        records.push_back(*w);
    }
    return records;
}

// Record 0 the placeholder, then the records.
QByteArray fileOf(const std::vector<cWordChinese>& records) {
    std::vector<cWordChinese> all = {cWordChinese{}};
    all.insert(all.end(), records.begin(), records.end());
    all.push_back({});
    return wordBytes(all, L::kSize, lexi::writeChineseRecord);
}

} // namespace

std::vector<QByteArray> fuzzSeeds() {
    return {wordBytes<cWordChinese>({{}, {1, "放弃"}, {2, "能力;才能"}, {3, "能够的"}, {}},
                                    L::kSize, lexi::writeChineseRecord),
            wordBytes<cWordChinese>({{}, {3, "动物园"}, {1, "苹果"}, {}}, L::kSize,
                                    lexi::writeChineseRecord)};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = scratchFile(QStringLiteral("wordChinese.zorq"));
    writeFile(path, input(data, size));
    cDBChinese file;
    const std::vector<cWordChinese> first = found(path, file);
    for (std::size_t i = 0; i < first.size() && i < 3; ++i) {
        file.FindChineseWordByIndex(first[i].lIndex);
        for (int mode = lexi::ExactMatch; mode <= lexi::EndsWith; ++mode)
            file.FindChineseWordByStr(first[i].sChinese.left(2), mode);
    }

    const QString copy = scratchFile(QStringLiteral("wordChineseCopy.zorq"));
    writeFile(copy, fileOf(first));
    cDBChinese second;
    const std::vector<cWordChinese> again = found(copy, second);
    FUZZ_CHECK(again.size() == first.size());
    writeFile(copy, fileOf(again));
    cDBChinese third;
    FUZZ_CHECK(found(copy, third) == again);
    return 0;
}
