// A learner's word list: any bytes are read or refused with a reason, in every format; what is
// read is whole words on ascending lines, written back as CSV it reads as the same words, and
// every word matches the library, through its base form, or gets a reason.
#include "library/library_records.h"
#include "tests/fuzz/fuzz_support.h"
#include "wordlists/delimited_text.h"
#include "wordlists/list_export.h"
#include "wordlists/list_reader.h"
#include "wordlists/word_matcher.h"

#include <QStringEncoder>

using namespace lexifuzz;

namespace {

using Kind = lexi::WordMatch::Kind;

// A small library: dog, run, China, china, look after; "dogs" and "ran" as forms.
const lexi::LibraryPaths& libraryPaths() {
    // Built once: five English records numbered 1 to 5, Chinese records "词1" to "词5", and index
    // records k holding {k, k, k}. Record 0 of each file stays zeroed because writing starts at k
    // = 1. The index has one extra record n + 1 whose last two fields are 0, and the same index
    // bytes serve as the main, English and Chinese index. The forms file points "dogs" at 1 and
    // "ran" at 2.
    static const lexi::LibraryPaths paths = [] {
        const char* const words[] = {"dog", "run", "China", "china", "look after"};
        const int n = int(std::size(words));
        QByteArray english((n + 1) * lexi::EnglishRecordLayout::kSize, '\0');
        QByteArray chinese((n + 1) * lexi::ChineseRecordLayout::kSize, '\0');
        QByteArray index((n + 2) * lexi::IndexRecordLayout::kSize, '\0');
        for (int k = 1; k <= n; ++k) {
            lexi::writeEnglishRecord(english.data() + k * lexi::EnglishRecordLayout::kSize,
                                     {k, QString::fromUtf8(words[k - 1]), QStringLiteral("d6g")});
            lexi::writeChineseRecord(chinese.data() + k * lexi::ChineseRecordLayout::kSize,
                                     {k, QStringLiteral("词%1").arg(k)});
            lexi::writeIndexRecord(index.data() + k * lexi::IndexRecordLayout::kSize, {k, k, k});
        }
        lexi::writeIndexRecord(index.data() + (n + 1) * lexi::IndexRecordLayout::kSize,
                               {n + 1, 0, 0});
        const lexi::LibraryPaths p = lexi::LibraryPaths::inFolder(scratch() + "/Word");
        writeFile(p.english, english);
        writeFile(p.chinese, chinese);
        writeFile(p.mainIndex, index);
        writeFile(p.englishIndex, index);
        writeFile(p.chineseIndex, index);
        writeFile(p.wordForms,
                  lexi::wordFormsFile({{QStringLiteral("dogs"), 1}, {QStringLiteral("ran"), 2}}));
        return p;
    }();
    return paths;
}

// The library is a function-local static, so it is opened once and shared by every input. Its
// initialiser calls libraryPaths() first, which writes the files before the library reads them.
lexi::WordLibrary& library() {
    static lexi::WordLibrary lib(libraryPaths());
    return lib;
}

// These are the rules every read must keep. A refusal carries a message and no entries. An
// accepted read has at least one entry, and each word is non-empty, already trimmed and at most
// kMaxWordFieldChars long. Line numbers rise strictly from above 0, so two entries can never share
// a line. Every problem carries a line of at least 1 and a reason.
void checkRead(const lexi::WordListRead& r) {
    if (!r.ok) {
        FUZZ_CHECK(!r.message.isEmpty());
        FUZZ_CHECK(r.entries.empty());
        return;
    }
    FUZZ_CHECK(!r.entries.empty());
    int last = 0;
    for (const lexi::ListEntry& e : r.entries) {
        FUZZ_CHECK(!e.word.isEmpty() && e.word == e.word.trimmed());
        FUZZ_CHECK(e.word.size() <= lexi::kMaxWordFieldChars);
        FUZZ_CHECK(e.line > last);
        last = e.line;
    }
    for (const lexi::ListProblem& p : r.problems)
        FUZZ_CHECK(p.line >= 1 && !p.reason.isEmpty());
}

QStringList wordsOf(const lexi::WordListRead& r) {
    QStringList words;
    for (const lexi::ListEntry& e : r.entries)
        words << e.word;
    return words;
}

} // namespace

// The seeds cover plain text with CRLF, a blank line and a double space; GBK CSV with a quoted
// comma; UTF-16LE with a BOM and tabs; UTF-8 with a BOM, semicolons and doubled quotes; an export
// in Flashcard format; a flashcard file with header directives and HTML; and one file mixing GBK
// and UTF-8 lines.
std::vector<QByteArray> fuzzSeeds() {
    std::vector<QByteArray> seeds;
    seeds.push_back("dog\nran\r\nChina\n\nlook  after\n");
    seeds.push_back(lexi::gbkEncode(QStringLiteral("英文,中文\r\n\"dogs, too\",狗\r\nrun,跑\r\n")));
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    seeds.push_back(utf16.encode(QStringLiteral("word\tmeaning\ndog\t狗\n")));
    seeds.push_back(QByteArray("\xEF\xBB\xBF") + "a;b\nc;\"d\"\"e\"\n");
    seeds.push_back(
        lexi::exportBytes({{QStringLiteral("dog"), QStringLiteral("dɔɡ"), QStringLiteral("狗"),
                            QStringLiteral("中考"), -1},
                           {QStringLiteral("#hash"), QString(), QString(), QString(), -1}},
                          lexi::ExportFormat::Flashcard, false));
    seeds.push_back("#separator:comma\n#html:true\n#guid column:1\n#columns:id,Front,Back\n"
                    "x1,<b>dog</b>&amp;,狗\n");
    seeds.push_back("dog\n" + lexi::gbkEncode(QStringLiteral("狗")) + "\n" +
                    QStringLiteral("狗").toUtf8() + "\n");
    return seeds;
}

// The bytes are read once with the format detected, then once in each of four forced formats. The
// column is 1 + data[0] % 3, for example 2 when the first byte is 7, or 0 for empty input. Every
// result, accepted or refused, must satisfy checkRead.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = input(data, size);
    const lexi::WordListRead automatic = lexi::readWordList(bytes);
    checkRead(automatic);
    for (lexi::ListFormat format : {lexi::ListFormat::PlainText, lexi::ListFormat::Csv,
                                    lexi::ListFormat::Tsv, lexi::ListFormat::Flashcard}) {
        lexi::ListReadOptions options;
        options.format = format;
        options.column = size > 0 ? 1 + data[0] % 3 : 0;
        checkRead(lexi::readWordList(bytes, options));
    }
    if (!automatic.ok)
        return 0;

    // Written back as CSV under a header of its own, the words read the same.
    QString csv = QStringLiteral("英文\n");
    // Each word is quoted for a comma separator, so a word holding a comma or a quote stays one
    // field. Only the words are compared, because the header line shifts every line number.
    for (const QString& w : wordsOf(automatic))
        csv += lexi::quoteField(w, u',') + u'\n';
    lexi::ListReadOptions csvOptions;
    csvOptions.format = lexi::ListFormat::Csv;
    csvOptions.csvSeparator = u',';
    const lexi::WordListRead again = lexi::readWordList(csv.toUtf8(), csvOptions);
    FUZZ_CHECK(again.ok);
    FUZZ_CHECK(wordsOf(again) == wordsOf(automatic));

    // There must be one match per entry. NotFound carries a reason and no main numbers. Any other
    // kind carries at least one main number and a headword. Matched additionally needs the
    // headword to equal the normalised text, ignoring case.
    const lexi::MatchReport report = lexi::matchWordList(library(), automatic);
    FUZZ_CHECK(report.words.size() == automatic.entries.size());
    for (const lexi::WordMatch& m : report.words) {
        if (m.kind == Kind::NotFound) {
            FUZZ_CHECK(!m.reason.isEmpty() && m.mainNumbers.empty());
            continue;
        }
        FUZZ_CHECK(!m.mainNumbers.empty() && !m.headword.isEmpty());
        if (m.kind == Kind::Matched)
            FUZZ_CHECK(m.headword.toLower() == lexi::normalisedWord(m.text).toLower());
    }
    return 0;
}
