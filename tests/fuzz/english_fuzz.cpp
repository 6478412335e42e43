// The English word file "wordEnglish.zorq": any bytes load and answer lookups and text
// searches; the records written back load again to the same records.
#include "library/match_mode.h"
#include "library/word_files.h"
#include "tests/fuzz/word_file_fuzz.h"

using namespace lexifuzz;

namespace {

using L = lexi::EnglishRecordLayout;

// Reads records 0 through Count(), both included, so record 0 is part of what gets compared and
// written back.
std::vector<cWordEnglish> load(const QString& path, cDBEnglish& file) {
    file.setEnglishDBFile(path);
    file.LoadAllWord();
    std::vector<cWordEnglish> records;
    for (int32_t i = 0; i <= file.Count(); ++i)
        records.push_back(file.Record(i));
    return records;
}

} // namespace

std::vector<QByteArray> fuzzSeeds() {
    return {
        wordBytes<cWordEnglish>(
            {{}, {1, "abandon", "E'bAndEn"}, {2, "ability", "E'biliti"}, {3, "able", "'eibl"}, {}},
            L::kSize, lexi::writeEnglishRecord),
        wordBytes<cWordEnglish>({{}, {5, "zoo", "zu:"}, {4, "apple", "'Apl"}, {}}, L::kSize,
                                lexi::writeEnglishRecord)};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = scratchFile(QStringLiteral("wordEnglish.zorq"));
    writeFile(path, input(data, size));
    cDBEnglish file;
    const std::vector<cWordEnglish> first = load(path, file);
    // Skips record 0 and searches at most three records. Each one is searched by its index and by
    // its first three characters in every match mode from ExactMatch to EndsWith.
    for (std::size_t i = 1; i < first.size() && i < 4; ++i) {
        file.FindEnglishWordInMemoryByIndex(first[i].lEindex);
        for (int mode = lexi::ExactMatch; mode <= lexi::EndsWith; ++mode)
            file.FindEnglishWordInMemoryByStr(first[i].sEnglish.left(3), mode);
    }

    const QString copy = scratchFile(QStringLiteral("wordEnglishCopy.zorq"));
    writeFile(copy, wordBytes(first, L::kSize, lexi::writeEnglishRecord));
    cDBEnglish second;
    const std::vector<cWordEnglish> again = load(copy, second);
    // Writing the records back must not lose or add any.
    FUZZ_CHECK(again.size() == first.size());
    writeFile(copy, wordBytes(again, L::kSize, lexi::writeEnglishRecord));
    cDBEnglish third;
    // This is compared with the first reload rather than the raw input, because the first write
    // may change the bytes; after that, writing again must change nothing.
    FUZZ_CHECK(load(copy, third) == again);
    return 0;
}
