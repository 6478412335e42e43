// The Chinese word file "wordChinese.zorq": any bytes load and answer lookups and text
// searches; the records written back load again to the same records.
#include "library/match_mode.h"
#include "library/word_files.h"
#include "tests/fuzz/word_file_fuzz.h"

#include <map>
#include <optional>

using namespace lexifuzz;

namespace {

using L = lexi::ChineseRecordLayout;

// The records found by the numbers the file's records carry, by number. A found record
// carries the number asked for.
std::map<int32_t, cWordChinese> found(const QString& path, cDBChinese& file) {
    file.setChineseDBFile(path);
    file.LoadAllWord();
    const QByteArray bytes = readFile(path);
    std::map<int32_t, cWordChinese> records;
    for (qsizetype at = 0; at + L::kSize <= bytes.size(); at += L::kSize) {
        const int32_t number = lexi::parseChineseRecord(bytes.constData() + at).lIndex;
        if (const std::optional<cWordChinese> w = file.FindLoaded(number)) {
            FUZZ_CHECK(w->lIndex == number);
            records.emplace(number, *w);
        }
    }
    return records;
}

// A dense file: record k carries number k, the record past the end closes it.
QByteArray fileOf(const std::map<int32_t, cWordChinese>& records) {
    const int32_t last = records.empty() ? 0 : records.rbegin()->first;
    std::vector<cWordChinese> all(std::size_t(last) + 2);
    for (const auto& [number, word] : records)
        all[number] = word;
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
    const std::map<int32_t, cWordChinese> first = found(path, file);
    int searched = 0;
    for (auto it = first.begin(); it != first.end() && searched < 3; ++it, ++searched) {
        file.FindChineseWordByIndex(it->first);
        for (int mode = lexi::ExactMatch; mode <= lexi::EndsWith; ++mode)
            file.FindChineseWordByStr(it->second.sChinese.left(2), mode);
    }

    const QString copy = scratchFile(QStringLiteral("wordChineseCopy.zorq"));
    writeFile(copy, fileOf(first));
    cDBChinese second;
    const std::map<int32_t, cWordChinese> again = found(copy, second);
    FUZZ_CHECK(again.size() == first.size());
    writeFile(copy, fileOf(again));
    cDBChinese third;
    FUZZ_CHECK(found(copy, third) == again);
    return 0;
}
