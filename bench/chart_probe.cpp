// How the statistics window's charts were chosen: the same small chart (the books: eight
// stacked bars with their numbers and a legend) drawn by our QPainter chart (chart_probe_painter)
// and by Qt's charting module (chart_probe_qtcharts, built when Qt6 Charts is installed). Each
// program shows the chart, ends at once after its first paint, and with --libs prints how many
// shared libraries it has mapped by then; --no-chart shows a plain window of the same size, so
// the cost of only linking the module shows too. Timed whole by bench/run_benchmarks.sh.
#include <QApplication>
#include <QFile>
#include <QSet>
#include <QTimer>
#include <cstdio>

#ifdef LEXI_PROBE_QTCHARTS
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHorizontalStackedBarSeries>
#include <QValueAxis>
#else
#include "progress/books_chart.h"
#include "progress/chart_models.h"
#endif

namespace {

struct Book {
    const char* name;
    int stages[4]; // never met, met, in review, well known
};
// The books of the statistics window's sample account.
const Book kBooks[] = {{"中考", {0, 0, 97, 1814}},          {"高考", {0, 0, 134, 2091}},
                       {"大学英语四级", {0, 0, 226, 1463}}, {"大学英语六级", {919, 0, 471, 344}},
                       {"考研", {616, 0, 321, 226}},        {"托福", {3783, 2, 340, 223}},
                       {"雅思", {1440, 0, 327, 216}},       {"GRE", {5468, 0, 0, 0}}};
const char* const kStages[] = {"未学", "已学", "复习中", "已掌握"};
const QColor kColours[] = {
    {0xd3, 0xd7, 0xdd}, {0xf0, 0xb9, 0x4a}, {0x4f, 0x8f, 0xd0}, {0x2e, 0x8b, 0x57}};

// Ends the program once the widget has painted for the first time.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    bool seen_ = false;
};

int mappedLibraries() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return -1;
    QSet<QByteArray> libs;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const int slash = line.indexOf('/');
        if (slash >= 0 && line.contains(".so"))
            libs.insert(line.mid(slash));
    }
    return int(libs.size());
}

#ifdef LEXI_PROBE_QTCHARTS
QWidget* makeChart(QWidget*& painted) {
    auto* series = new QHorizontalStackedBarSeries;
    for (int s = 0; s < 4; ++s) {
        auto* set = new QBarSet(QString::fromUtf8(kStages[s]));
        set->setColor(kColours[s]);
        set->setBorderColor(kColours[s]);
        for (const Book& b : kBooks)
            *set << b.stages[s];
        series->append(set);
    }
    series->setLabelsVisible(true);
    auto* chart = new QChart;
    chart->addSeries(series);
    auto* books = new QBarCategoryAxis;
    for (const Book& b : kBooks)
        books->append(QString::fromUtf8(b.name));
    chart->addAxis(books, Qt::AlignLeft);
    series->attachAxis(books);
    auto* words = new QValueAxis;
    chart->addAxis(words, Qt::AlignBottom);
    series->attachAxis(words);
    chart->legend()->setAlignment(Qt::AlignTop);
    auto* view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    painted = view->viewport();
    return view;
}
#else
QWidget* makeChart(QWidget*& painted) {
    std::vector<lexi::progress::BookProgress> books;
    for (const Book& b : kBooks)
        books.push_back(
            {QString::fromUtf8(b.name), {b.stages[0], b.stages[1], b.stages[2], b.stages[3]}});
    auto* model = new lexi::progress::BooksModel;
    model->setBooks(books);
    auto* chart = new lexi::progress::BooksChart(model);
    model->setParent(chart);
    painted = chart;
    return chart;
}
#endif

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    QWidget* painted = nullptr;
    QWidget* window =
        args.contains(QStringLiteral("--no-chart")) ? (painted = new QWidget) : makeChart(painted);
    window->resize(480, 300);
    window->setWindowTitle(QStringLiteral("chart probe"));
    FirstPaint first;
    if (!args.contains(QStringLiteral("--stay"))) // --stay: left open, to be looked at
        painted->installEventFilter(&first);
    window->show();
    const int status = app.exec();
    if (args.contains(QStringLiteral("--libs")))
        std::printf("libraries=%d\n", mappedLibraries());
    delete window;
    return status;
}
