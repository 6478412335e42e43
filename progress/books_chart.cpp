/*
 * Draws the books chart from a BooksModel. The legend of the four stages comes first. Then each
 * row gets a band with the book's name right-aligned in a left column, a stacked bar whose parts
 * are scaled so that the largest book total fills the bar area, and the total written after the
 * bar. Each band is registered with addHit under its row, and the row equal to currentRow() gets a
 * tinted band and an outline around its bar.
 */
#include "progress/books_chart.h"

#include "progress/chart_models.h"
#include "progress/chart_style.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace lexi::progress {

namespace {

// One colour per stage, in the order of the columns NeverMet to WellKnown, so a column c finds its
// colour at c - NeverMet for both the legend and the bars.
const QColor* stageColours() {
    static const QColor colours[] = {style::kNeverMet, style::kMet, style::kInReview,
                                     style::kWellKnown};
    return colours;
}

} // namespace

BooksChart::BooksChart(BooksModel* model, QWidget* parent) : ChartView(model, parent) {}

QSize BooksChart::sizeHint() const {
    // Each row takes 26 pixels and at least four rows are allowed for, so a short list still gets
    // a usable height.
    return QSize(460, 60 + 26 * std::max(4, model()->rowCount()));
}

void BooksChart::drawChart(QPainter& p, const QRectF& whole) {
    QRectF area = whole;
    std::vector<LegendItem> legend;
    for (int c = BooksModel::NeverMet; c <= BooksModel::WellKnown; ++c)
        legend.push_back({stageColours()[c - BooksModel::NeverMet],
                          model()->headerData(c, Qt::Horizontal).toString()});
    drawLegend(p, area, legend);

    const int rows = model()->rowCount();
    const QFontMetricsF fm(font());
    const QFont small = smallFont();
    const QFontMetricsF sm(small);
    // The widest name, the widest total and the largest total are measured first, because the bar
    // area and the scale of every bar depend on them.
    double labelWidth = 0, totalWidth = 0, most = 0;
    for (int r = 0; r < rows; ++r) {
        labelWidth = std::max(labelWidth,
                              fm.horizontalAdvance(model()->data(model()->index(r, 0)).toString()));
        totalWidth =
            std::max(totalWidth,
                     sm.horizontalAdvance(QString::number(model()->value(r, BooksModel::Total))));
        most = std::max(most, model()->value(r, BooksModel::Total));
    }
    labelWidth = std::ceil(labelWidth) + 10;
    totalWidth = std::ceil(totalWidth) + 8;
    // Rows are at most 34 pixels high and a whole number of pixels, and a bar is 62% of its row
    // but at least 8. For example, a row of 34 gives a bar of round(21.08) = 21.
    const double rowHeight = std::min(34.0, std::floor(area.height() / std::max(rows, 1)));
    const double barHeight = std::max(8.0, std::round(rowHeight * 0.62));
    const double barsLeft = area.left() + labelWidth;
    // The bars get what the two text columns leave, but never less than 20 pixels.
    const double barsWidth = std::max(20.0, area.width() - labelWidth - totalWidth);

    for (int r = 0; r < rows; ++r) {
        const QRectF band(area.left(), area.top() + r * rowHeight, area.width(), rowHeight);
        addHit(band, r);
        if (r == currentRow()) {
            p.fillRect(band, QColor(0, 0, 0, 14));
        }
        p.setFont(font());
        p.setPen(style::kText);
        p.drawText(QRectF(band.left(), band.top(), labelWidth - 8, band.height()),
                   Qt::AlignVCenter | Qt::AlignRight,
                   model()->data(model()->index(r, BooksModel::Name)).toString());
        double x = barsLeft;
        const double top = std::round(band.center().y() - barHeight / 2);
        p.setFont(small);
        for (int c = BooksModel::NeverMet; c <= BooksModel::WellKnown; ++c) {
            const double n = model()->value(r, c);
            // Empty stages are skipped, so they add no zero-width part, no number, and no step to
            // x.
            if (n <= 0)
                continue;
            // Widths are proportional to the largest total. With most 4000 and barsWidth 300, a
            // part of 1000 words is 75 pixels wide.
            const double w = most > 0 ? barsWidth * n / most : 0;
            const QRectF part(x, top, w, barHeight);
            const QColor colour = stageColours()[c - BooksModel::NeverMet];
            p.fillRect(part, colour);
            const QString number = QString::number(n);
            // The number is drawn only when it fits with 3 pixels to spare on each side.
            if (sm.horizontalAdvance(number) + 6 <= w) {
                p.setPen(style::textOn(colour));
                p.drawText(part, Qt::AlignCenter, number);
            }
            x += w;
        }
        p.setPen(style::kText);
        // The total starts 4 pixels after the end of the last drawn part, so its position follows
        // the length of the bar.
        p.drawText(QRectF(x + 4, band.top(), totalWidth + 40, band.height()),
                   Qt::AlignVCenter | Qt::AlignLeft,
                   QString::number(model()->value(r, BooksModel::Total)));
        if (r == currentRow()) {
            p.setPen(QPen(style::kHover, 1));
            p.setBrush(Qt::NoBrush);
            // The outline spans from barsLeft to the final x, so it covers the whole stacked bar,
            // and it is widened by half a pixel to sit outside the fill.
            p.drawRect(
                QRectF(barsLeft, top, x - barsLeft, barHeight).adjusted(-0.5, -0.5, 0.5, 0.5));
        }
    }
}

} // namespace lexi::progress
