// The knowledge manager's English search in "包括" mode for "a", result in the grid: the window's
// own search button (library search, then one model reset behind its QTableView) against SQLite
// LIKE '%a%' over the same words in an in-memory table, its rows put into a QTableWidget cell
// by cell. Prints the ratio and its goal after the table.
//   manager_search_bench [--big DIR] [--shipped DIR] [Google Benchmark flags]
// Without a big library (bench/run_benchmarks.sh builds it) the shipped library is measured.
#include "bench/bench_main.h"
#include "bench/sqlite_words.h"
#include "browse/word_list_model.h"
#include "library/file_utils.h"
#include "library/match_mode.h"
#include "library/system_catalogue.h"
#include "library/word_search.h"
#include "manager/frm_knowledge.h"
#include "state/app_globals.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

using lexibench::SqliteWords;

const char* const kFiles[] = {"wordChinese.zorq", "wordEnglish.zorq", "mIndex.zorq",
                              "eIndex.zorq",      "cIndex.zorq",      "Lesson.zorq",
                              "LessonMap.zorq"};

bool haveLibrary(const QString& dir) {
    for (const char* name : kFiles)
        if (!lexi::fileExists(dir + "/" + name))
            return false;
    return true;
}

// A catalogue whose library paths name the measured folder.
std::shared_ptr<cUser> catalogueFor(const QString& dir) {
    auto c = std::make_shared<cUser>();
    for (int i = 0; i < 7; ++i)
        c->setLibraryPath(static_cast<lexi::LibraryFile>(i), dir + "/" + kFiles[i]);
    return c;
}

// Every word of the library (main number, both texts and numbers) in a SQLite table, in
// main-number order, the headword compared as the library compares (ASCII case ignored).
std::unique_ptr<SqliteWords> loadSqlite(const cUser& c) {
    auto s = std::make_unique<SqliteWords>();
    sqlite3_open(":memory:", &s->db);
    sqlite3_exec(s->db,
                 "CREATE TABLE words(main INTEGER PRIMARY KEY, english TEXT COLLATE NOCASE,"
                 " chinese TEXT, eindex INTEGER, cindex INTEGER); BEGIN;",
                 nullptr, nullptr, nullptr);
    // The empty text is contained in every headword: the whole library, one row per word.
    cWordSearch all;
    all.epEnum = lexi::Contains;
    const cWordSearch::WordResult words =
        all.FindWordByEnglish(QString(), c.sDBLessonMap(), c.sDBMIndex(), c.sDBCIndex(),
                              c.sDBEIndex(), c.sDBChinese(), c.sDBEnglish());
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(s->db, "INSERT OR IGNORE INTO words VALUES(?, ?, ?, ?, ?)", -1, &insert,
                       nullptr);
    for (const cAWord& w : words) {
        const QByteArray en = w.sEnglish.toUtf8();
        const QByteArray zh = w.sChinese.toUtf8();
        sqlite3_bind_int(insert, 1, w.lIndex);
        sqlite3_bind_text(insert, 2, en.constData(), int(en.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, zh.constData(), int(zh.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 4, w.lEindex);
        sqlite3_bind_int(insert, 5, w.lCindex);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(s->db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(s->db,
                       "SELECT main, english, chinese, eindex, cindex FROM words"
                       " WHERE english LIKE '%a%'",
                       -1, &s->query, nullptr);
    std::printf("library words in SQLite: %zu\n", words.size());
    return s;
}

// The query's rows into the grid: rows set once, then every cell an item of its own.
int referenceSearchAndFill(SqliteWords& s, QTableWidget& grid) {
    struct Row {
        int main, eindex, cindex;
        QString english, chinese;
    };
    std::vector<Row> rows;
    while (sqlite3_step(s.query) == SQLITE_ROW) {
        const auto text = [&](int col) {
            return QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(s.query, col)),
                sqlite3_column_bytes(s.query, col));
        };
        rows.push_back({sqlite3_column_int(s.query, 0), sqlite3_column_int(s.query, 3),
                        sqlite3_column_int(s.query, 4), text(1), text(2)});
    }
    sqlite3_reset(s.query);
    grid.clearContents();
    grid.setRowCount(int(rows.size()) + 1);
    int i = 0;
    for (const Row& r : rows) {
        ++i;
        grid.setItem(i, 0, new QTableWidgetItem(QString::number(i)));
        grid.setItem(i, 1, new QTableWidgetItem(QString::number(r.main)));
        grid.setItem(i, 2, new QTableWidgetItem(r.english));
        grid.setItem(i, 3, new QTableWidgetItem(r.chinese));
        grid.setItem(i, 4, new QTableWidgetItem(QString::number(r.eindex)));
        grid.setItem(i, 5, new QTableWidgetItem(QString::number(r.cindex)));
    }
    grid.setToolTip(QStringLiteral("单词总数=%1 读入=%1").arg(i));
    return i;
}

} // namespace

int main(int argc, char** argv) {
    lexibench::drawOffscreen();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const lexibench::LibraryFolders folders =
        lexibench::libraryFolders(argc, argv, QStringLiteral(LEXI_SHIPPED_LIBRARY));
    const QString& shipped = folders.shipped;
    const QString& big = folders.big;
    QString dir = big;
    if (big.isEmpty() || !haveLibrary(big)) {
        std::printf("big library: NOT AVAILABLE; measuring the shipped library in %s instead.\n",
                    qUtf8Printable(shipped));
        dir = shipped;
    } else {
        std::printf("library: %s\n", qUtf8Printable(dir));
    }
    if (!haveLibrary(dir)) {
        std::fprintf(stderr, "no library in %s\n", qUtf8Printable(dir));
        return 1;
    }
    lexi::app().catalogue = catalogueFor(dir);

    frmKnowLedge* window = frmKnowLedge::load();
    window->combFindAction->setCurrentIndex(lexi::Contains);
    window->txtEnglish->setText(QStringLiteral("a"));
    window->cmdSearchEnglishClick(); // reads the files once, as the window's first search does
    const int ourWords = window->gridAModel->words();

    std::unique_ptr<SqliteWords> db = loadSqlite(*lexi::app().catalogue);
    QTableWidget grid(1, 6);
    for (int c : {1, 4, 5})
        grid.setColumnHidden(c, true);
    const int sqliteWords = referenceSearchAndFill(*db, grid);
    std::printf("words found: ours %d, SQLite %d\n", ourWords, sqliteWords);

    benchmark::RegisterBenchmark("search_a_contains/ours", [&](benchmark::State& st) {
        for (auto _ : st)
            window->cmdSearchEnglishClick();
        st.counters["words"] = window->gridAModel->words();
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("search_a_contains/sqlite_tablewidget", [&](benchmark::State& st) {
        for (auto _ : st)
            benchmark::DoNotOptimize(referenceSearchAndFill(*db, grid));
        st.counters["words"] = sqliteWords;
    })->Unit(benchmark::kMillisecond);

    const int status = lexibench::runWithRatios(
        {{"search_a_contains/sqlite_tablewidget", "search_a_contains/ours",
          "English \"包括\" search for \"a\" and grid fill: SQLite + QTableWidget / ours", 3}});
    frmKnowLedge::unload();
    return status;
}
