// lexitool build-library: the word library from ECDICT's CSV.
#include "tools/lexitool/command.h"
#include "tools/lexitool/library_builder.h"

#include <cstdio>

using namespace lexitool;

namespace {

// The build-library command. Its handler reads the CSV, builds every file's bytes in memory,
// reports skipped rows, and only then writes. A read failure or a --strict refusal therefore
// leaves the output folder untouched.
const Command kBuildLibrary{
    QStringLiteral("build-library"),
    QStringLiteral("build the seven word library files (and the word forms) from ECDICT's CSV"),
    QStringLiteral(
        "lexitool build-library --source CSV --out DIR [--strict]\n\n"
        "Writes Lesson.zorq, LessonMap.zorq, wordEnglish.zorq, wordChinese.zorq, mIndex.zorq,\n"
        "eIndex.zorq and cIndex.zorq into DIR, with the sorted search orders of the two word\n"
        "files beside them (*.zorq.order, rebuilt by the programs when missing or old), the\n"
        "inflected forms of the words (wordForms.zorq, from the CSV's exchange column, for\n"
        "matching word lists through base forms), and nothing else (System.mdb and knowledge\n"
        "files stay as they are). CSV has ECDICT's columns (word, phonetic, translation,\n"
        "tag, frq, bnc at least). Row k of the rows kept is word k (main and English number\n"
        "k), so words are only ever appended to the CSV. Rows whose headword is empty, not\n"
        "GBK or longer than 30 bytes are skipped and listed on stderr; --strict fails on\n"
        "them.\n\n"
        "Transcriptions: ECDICT's IPA becomes the ASCII glyph code (5 \u00e6, 2 \u028c, 3 \u0259 "
        "and \u025c,\n4 e\u0259, 6 \u0254 and \u0252, d6 d\u0292, t7 t\u0283, 7 \u0283, 8 "
        "\u00f0, 9 \u014b, 0 \u03b8, a \u0251\u02d0, ' and , stress, : length).\n"
        "Sounds without a glyph: \u0292 alone becomes 7 (\u0283), \u025c 3, \u0251 a with no "
        ":\nafter it, ECDICT's \"ou\" 3u. d before an \u0254 sound is written \"d 6\": the space "
        "draws\nnothing and keeps the pair from drawing d\u0292. Only the first variant is kept "
        "and\noptional sounds in brackets are left out.\n\n"
        "Meanings: the part-of-speech lines joined, \"[\u7f51\u7edc]\", \"[\u533b]\" and other "
        "tagged lines\nleft out (kept, without the tag, when they are all there is), cut to 70 "
        "GBK bytes at a\nsense boundary when that keeps at least half, else at a character."),
    [](const QStringList& args) {
        // --source and --out take values and are both required, while --strict is a bare flag. So
        // "--strict yes" leaves "yes" as a positional argument, which the default count of zero
        // positionals refuses.
        const Args p = parseArgs(kBuildLibrary, args,
                                 {.options = {QStringLiteral("source"), QStringLiteral("out")},
                                  .flags = {QStringLiteral("strict")},
                                  .required = {QStringLiteral("source"), QStringLiteral("out")},
                                  .expects = QStringLiteral("expects --source CSV --out DIR")});
        // A nonzero refused is the usage error's exit code 2, with its reason already printed.
        if (p.refused)
            return p.refused;
        const bool strict = p.has(QStringLiteral("strict"));
        std::vector<SourceWord> rows;
        QString error;
        // An unreadable file, or a header missing one of the needed columns, stops the command
        // here before anything is built.
        if (!readEcdictCsv(p.value(QStringLiteral("source")), rows, error))
            return fail(error);
        BuildSummary summary;
        // buildLibrary fills summary with its counts and with one "headword: reason" text per
        // skipped row.
        const LibraryFiles files = buildLibrary(rows, summary);
        // Skipped rows are listed even without --strict, so a default run still shows which rows
        // got no word number.
        for (const QString& s : summary.skipped)
            std::fprintf(stderr, "skipped %s\n", qUtf8Printable(s));
        // A skipped row takes no number, so every later word shifts down by one relative to its
        // row: if row 5 is skipped, row 6 becomes word 5. Under --strict any skip therefore fails
        // with exit code 1 before writing.
        if (strict && !summary.skipped.isEmpty())
            return fail(QStringLiteral("%1 rows skipped; the word numbers after them would move")
                            .arg(summary.skipped.size()));
        // writeLibrary stops at the first file it cannot write, and files it wrote before that one
        // keep their new contents.
        if (!writeLibrary(files, p.value(QStringLiteral("out")), error))
            return fail(error);
        // The counts are rows read, words kept, distinct meanings, lessons and word-form records.
        std::printf("%d rows, %d words, %d meanings, %d lessons, %d word forms\n", summary.rows,
                    summary.words, summary.meanings, summary.lessons, summary.forms);
        return 0;
    }};

// Initialising this namespace-scope constant calls registerCommand during static initialisation,
// before main runs.
const bool registered = registerCommand(kBuildLibrary);

} // namespace
