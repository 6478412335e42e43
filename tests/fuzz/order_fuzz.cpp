// The search order beside a word file ("<word file>.order"): any bytes in its place leave the
// searches' answers as they are with no order file at all, and the order then written back is
// taken as it is by the next search.
#include "library/library_records.h"
#include "library/match_mode.h"
#include "library/word_files.h"
#include "library/word_order_file.h"
#include "tests/fuzz/fuzz_support.h"

#include <QFile>
#include <QtEndian>

using namespace lexifuzz;

namespace {

using L = lexi::EnglishRecordLayout;

const char* const kWords[] = {"able",  "about", "Above", "abroad", "é",  "bed",   "bee",
                              "about", "cab",   "a",     "zoo",    "ab", "  ab ", "词"};
const char* const kQueries[] = {"", "a", "ab", "about", "b", "zoo", "é", "词"};

QString wordFile() {
    return scratchFile(QStringLiteral("wordEnglish.zorq"));
}

QByteArray wordBytes() {
    QByteArray bytes(L::kSize * (std::size(kWords) + 1), '\0');
    for (std::size_t k = 0; k < std::size(kWords); ++k)
        lexi::writeEnglishRecord(bytes.data() + L::kSize * (k + 1),
                                 {int32_t(k + 1), QString::fromUtf8(kWords[k]), QString()});
    return bytes;
}

std::vector<std::vector<cWordEnglish>> searchAll() {
    std::vector<std::vector<cWordEnglish>> found;
    for (const char* q : kQueries)
        for (int mode : {lexi::ExactMatch, lexi::StartsWith}) {
            cDBEnglish file;
            file.setEnglishDBFile(wordFile());
            found.push_back(file.FindEnglishWordInMemoryByStr(QString::fromUtf8(q), mode));
        }
    return found;
}

// The answers with no order file, found once.
const std::vector<std::vector<cWordEnglish>>& expected() {
    static const std::vector<std::vector<cWordEnglish>> answers = [] {
        writeFile(wordFile(), wordBytes());
        QFile::remove(lexi::wordOrderPath(wordFile()));
        cDBEnglish file;
        file.setEnglishDBFile(wordFile());
        std::vector<std::vector<cWordEnglish>> found;
        for (const char* q : kQueries)
            for (int mode : {lexi::ExactMatch, lexi::StartsWith})
                found.push_back(file.FindEnglishWordInMemoryByStr(QString::fromUtf8(q), mode));
        QFile::remove(lexi::wordOrderPath(wordFile()));
        return found;
    }();
    return answers;
}

} // namespace

std::vector<QByteArray> fuzzSeeds() {
    writeFile(wordFile(), wordBytes());
    QFile::remove(lexi::wordOrderPath(wordFile()));
    FUZZ_CHECK(lexi::writeWordOrderFiles(wordFile(), wordFile()));
    const QByteArray good = readFile(lexi::wordOrderPath(wordFile()));
    // Two neighbouring entries exchanged, the checksum made right again.
    QByteArray swapped = good;
    std::swap_ranges(swapped.data() + 40, swapped.data() + 44, swapped.data() + 44);
    uint32_t h = 2166136261u;
    for (qsizetype at = 32; at + 4 <= swapped.size(); at += 4) {
        h ^= qFromLittleEndian<uint32_t>(swapped.constData() + at);
        h *= 16777619u;
    }
    qToLittleEndian<uint32_t>(h, swapped.data() + 28);
    return {good, swapped, good.left(40)};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& answers = expected();
    const QString order = lexi::wordOrderPath(wordFile());
    QFile::remove(order);
    writeFile(order, input(data, size));
    FUZZ_CHECK(searchAll() == answers);
    // Whatever stands there now (the input, or the order rebuilt over it) is used as it is.
    const QByteArray after = readFile(order);
    FUZZ_CHECK(searchAll() == answers);
    FUZZ_CHECK(readFile(order) == after);
    return 0;
}
