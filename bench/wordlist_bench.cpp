// Importing a learner's list of 10 000 lines into a custom lesson (read, decode, match to the
// shipped library, directly or through the base form, add), against a plain parse of the same
// file (read it and split it into lines, no matching), measured in the same run. The import's
// own time goes against one second, the goal a learner waiting on a window feels.
#include "bench/bench_main.h"
#include "knowledge/knowledge.h"
#include "library/text_codec.h"
#include "wordlists/lesson_import.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <random>

namespace {

constexpr int kLines = 10000;

struct Fixture {
    QTemporaryDir dir;
    QString list;
    lexi::LibraryPaths paths;
    cKnowledge knowledge; // copied for each import
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// Headwords in mixed case (70 %), inflected forms (20 %) and words the library lacks (10 %),
// in a random order, one a line.
bool makeList(Fixture& f, const QString& library) {
    f.paths = lexi::LibraryPaths::inFolder(library);
    cDBEnglish english;
    english.setEnglishDBFile(f.paths.english);
    if (!english.LoadIfPresent() || english.Count() < 1000)
        return false;
    QFile forms(f.paths.wordForms);
    if (!forms.open(QIODevice::ReadOnly))
        return false;
    const QByteArray formBytes = forms.readAll();
    const int formCount = int((formBytes.size() - lexi::WordFormsLayout::kHeaderSize) /
                              lexi::WordFormsLayout::kRecordSize);
    std::mt19937 random(36);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    QString text;
    for (int i = 0; i < kLines; ++i) {
        const int kind = pick(10);
        QString word;
        if (kind < 7) {
            word = english.Record(1 + pick(english.Count() - 1)).sEnglish;
            if (pick(3) == 0)
                word = word.toUpper();
        } else if (kind < 9 && formCount > 0) {
            word = lexi::readCleanField(formBytes.constData() + lexi::WordFormsLayout::kHeaderSize +
                                            qsizetype(pick(formCount)) *
                                                lexi::WordFormsLayout::kRecordSize,
                                        lexi::WordFormsLayout::kFormWidth);
        } else {
            word = QStringLiteral("zqx%1").arg(i);
        }
        text += word + QStringLiteral("\r\n");
    }
    f.list = f.dir.path() + QStringLiteral("/list.txt");
    QFile out(f.list);
    if (!out.open(QIODevice::WriteOnly) || out.write(text.toUtf8()) < 0)
        return false;
    out.close();
    return f.knowledge.CreateUserKnowldege(f.dir.path() + QStringLiteral("/benchLibrary.know"),
                                           QStringLiteral("bench"), QStringLiteral("pw"));
}

void importList(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        cKnowledge k = f.knowledge;
        lexi::WordLibrary library(f.paths);
        const lexi::WordListRead list = lexi::readWordListFile(f.list);
        const lexi::MatchReport report = lexi::matchWordList(library, list);
        const lexi::ImportOutcome out =
            lexi::importIntoLesson(k, report, {0, QStringLiteral("导入")});
        if (!out.ok)
            state.SkipWithError("the import failed");
        benchmark::DoNotOptimize(out.added);
    }
}

// What any reader of the list does first: the bytes, the text, the lines.
void plainParse(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        QFile file(f.list);
        file.open(QIODevice::ReadOnly);
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
        benchmark::DoNotOptimize(lines.size());
    }
}

// The ratio reporter that also keeps the import's own CPU time per run.
class Reporter : public lexibench::RatioReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        RatioReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0 &&
                r.benchmark_name() == "import/10000")
                importSeconds.push_back(r.cpu_accumulated_time / double(r.iterations));
    }
    std::vector<double> importSeconds;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const lexibench::LibraryFolders folders =
        lexibench::libraryFolders(argc, argv, QStringLiteral(LEXI_SHIPPED_LIBRARY));
    if (!makeList(fixture(), folders.shipped)) {
        std::fprintf(stderr, "no shipped library with its word forms in %s (build it first)\n",
                     qUtf8Printable(folders.shipped));
        return 1;
    }
    {
        // What one import finds, so the figures below are for real work.
        cKnowledge k = fixture().knowledge;
        lexi::WordLibrary library(fixture().paths);
        const lexi::MatchReport report =
            lexi::matchWordList(library, lexi::readWordListFile(fixture().list));
        const lexi::ImportOutcome out = lexi::importIntoLesson(k, report, {0, QStringLiteral("x")});
        std::printf("list of %d lines: %s; %d added, %d duplicates\n", kLines,
                    qUtf8Printable(report.summary()), out.added, out.duplicates);
    }
    benchmark::RegisterBenchmark("import/10000", importList)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("parse/10000", plainParse)->Unit(benchmark::kMillisecond);

    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const bool met = reporter.printRatios(
        {{"import/10000", "parse/10000",
          "import of a 10 000-line list: read, decode, match, add / read and split lines", 0,
          300}});
    bool fast = true;
    if (!reporter.importSeconds.empty()) {
        std::vector<double> s = reporter.importSeconds;
        std::sort(s.begin(), s.end());
        const double ms = s[s.size() / 2] * 1000;
        fast = ms <= 250;
        std::printf("  %-66s %10.4g  goal %-8s %s\n",
                    "import of a 10 000-line list, CPU ms / 1000 ms", ms / 1000, "<= 0.25",
                    fast ? "met" : "MISSED");
    }
    benchmark::Shutdown();
    return met && fast ? 0 : 1;
}
