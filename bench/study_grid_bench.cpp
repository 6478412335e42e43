// Filling the study window's word grid with a 20 000-word lesson: the window's own fill (a
// model of the rows behind a QTableView, reset once) against a QTableWidget filled cell by cell
// with the per-row progress tooltip. Prints the ratio and its goal after the table.
#include "bench/bench_main.h"
#include "knowledge/knowledge.h"
#include "state/app_globals.h"
#include "study/word_study.h"

#include <QApplication>
#include <QTableWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kWords = 20000;

std::vector<cAWord> lessonWords() {
    std::vector<cAWord> words;
    for (int i = 1; i <= kWords; ++i)
        words.push_back({i, i, i, QStringLiteral("word%1").arg(i), QStringLiteral("'w3:d%1").arg(i),
                         QStringLiteral("词义%1; 解释").arg(i)});
    return words;
}

// A logged-in user with familiarity for every third word, so the grid asks for each row.
struct Fixture {
    Fixture() : words(lessonWords()) {
        knowledge = std::make_shared<cKnowledge>();
        knowledge->CreateUserKnowldege(dir.path() + "/benchLibrary.know", "bench", "pw");
        for (int i = 3; i <= kWords; i += 3)
            knowledge->AddIKnow(i, 0, i % 7);
        lexi::app().knowledge = knowledge;
        lexi::app().CurrentUser.Number = 1;
    }
    QTemporaryDir dir;
    std::vector<cAWord> words;
    std::shared_ptr<cKnowledge> knowledge;
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

QString cleaned(const QString& text) {
    QString t = text;
    t.remove(QChar(0));
    return t.trimmed();
}

void FillGrid20000_Ours(benchmark::State& state) {
    Fixture& f = fixture();
    WordStudy* window = WordStudy::load();
    for (auto _ : state)
        window->FillStudyGrid(f.words);
    benchmark::DoNotOptimize(window->gridRows());
}
BENCHMARK(FillGrid20000_Ours)->Unit(benchmark::kMillisecond);

// Rows and columns set first, then every cell and the progress tooltip one by one.
void FillGrid20000_Reference(benchmark::State& state) {
    Fixture& f = fixture();
    QTableWidget grid;
    for (auto _ : state) {
        grid.clear();
        grid.setRowCount(1);
        grid.setColumnCount(9);
        grid.setColumnWidth(7, 0);
        grid.setColumnWidth(8, 0);
        grid.setRowCount(int(f.words.size()) + 1);
        int i = 0;
        for (const cAWord& w : f.words) {
            ++i;
            const auto set = [&](int c, const QString& text) {
                grid.setItem(i, c, new QTableWidgetItem(text));
            };
            set(0, QString::number(i));
            set(1, QString::number(w.lIndex));
            set(2, cleaned(w.sEnglish));
            set(3, cleaned(w.sChinese));
            set(4, cleaned(w.sABC));
            set(5, QString::number(f.knowledge->FindIKnowReturnValue(w.lEindex, 0).lCount));
            set(6, grid.item(i, 5)->text().toInt() > 0 ? QStringLiteral("已学")
                                                       : QStringLiteral("未学"));
            set(7, QString::number(w.lEindex));
            set(8, QString::number(w.lCindex));
            grid.setToolTip(QStringLiteral("total=%1 Cur=%2").arg(f.words.size()).arg(i));
        }
        grid.setToolTip(QStringLiteral("单词总数=%1 读入=%2").arg(f.words.size()).arg(i));
    }
}
BENCHMARK(FillGrid20000_Reference)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    lexibench::drawOffscreen();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const int status =
        lexibench::runWithRatios({{"FillGrid20000_Reference", "FillGrid20000_Ours",
                                   "20 000-word grid: cell by cell / our model", 20}});
    WordStudy::unload();
    return status;
}
