/*
 * Draws stacked columns from a ChartModel. It first sums each row's series to scale a round value
 * axis. It then lays out a plot rectangle that leaves room for the axis numbers, the totals and
 * the labels. Finally it draws the grid, and for each row the hover band, the stacked segments,
 * the hover outline, the total and the label. Each row registers its full-height band as its hit
 * area, so the inherited hover, tool tip and key handling work on whole columns.
 */
#include "progress/columns_chart.h"

#include "progress/chart_models.h"
#include "progress/chart_style.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace lexi::progress {

ColumnsChart::ColumnsChart(ChartModel* model, int labelColumn, std::vector<Series> series,
                           bool totals, QWidget* parent)
    : ChartView(model, parent), labelColumn_(labelColumn), series_(std::move(series)),
      totals_(totals) {}

QSize ColumnsChart::sizeHint() const {
    return QSize(460, 240);
}

void ColumnsChart::setAxisTitle(const QString& title) {
    axisTitle_ = title;
    update();
}

void ColumnsChart::drawChart(QPainter& p, const QRectF& whole) {
    QRectF area = whole;
    // With a single series no legend is drawn and the area keeps its full height.
    if (series_.size() > 1) {
        std::vector<LegendItem> legend;
        for (const Series& s : series_)
            legend.push_back({s.colour, model()->headerData(s.column, Qt::Horizontal).toString()});
        drawLegend(p, area, legend);
    }
    const int rows = model()->rowCount();
    const QFont small = smallFont();
    const QFontMetricsF sm(small);
    p.setFont(small);

    double most = 0;
    std::vector<double> sums(size_t(rows), 0);
    for (int r = 0; r < rows; ++r) {
        for (const Series& s : series_)
            sums[size_t(r)] += model()->value(r, s.column);
        most = std::max(most, sums[size_t(r)]);
    }
    // The step is at least 1 and top is a whole number of steps. A maximum sum of 37 gives step 10
    // and top 40. An all-zero model gives step 1 and top 1, so yOf never divides by zero.
    const double step = std::max(1.0, niceStep(most, 4));
    const double top = std::max(step, std::ceil(most / step) * step);

    // Room for the axis numbers on the left and the row labels below.
    const double axisWidth = std::ceil(sm.horizontalAdvance(QString::number(top))) + 8;
    const double labelHeight = std::ceil(sm.height()) + 4;
    // With totals, one text line is reserved above the plot so the tallest column's total still
    // fits; otherwise 4 px are reserved. The axis is sized to the width of top, its widest number.
    const double totalHeight = totals_ ? std::ceil(sm.height()) : 4;
    QRectF plot(area.left() + axisWidth, area.top() + totalHeight, area.width() - axisWidth,
                area.height() - labelHeight - totalHeight);
    if (!axisTitle_.isEmpty()) {
        p.setPen(style::kMutedText);
        p.drawText(QRectF(plot.left(), area.top() - 2, plot.width(), sm.height()),
                   Qt::AlignRight | Qt::AlignTop, axisTitle_);
    }
    // Maps a value to y: 0 at the plot's bottom, top at the plot's top.
    const auto yOf = [&](double v) { return plot.bottom() - plot.height() * v / top; };

    // Grid lines and their numbers.
    for (double v = 0; v <= top + step / 2; v += step) {
        // The loop bound top + step/2 keeps the last line despite rounding in the repeated sums.
        // Each y is put on a pixel centre so 1 px lines stay crisp.
        const double y = std::round(yOf(v)) + 0.5;
        p.setPen(QPen(v == 0 ? style::kAxis : style::kGrid, 1));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(style::kMutedText);
        p.drawText(QRectF(area.left(), y - sm.height() / 2, axisWidth - 6, sm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(v));
    }

    // max(rows, 1) avoids dividing by zero. Bars take 70% of their slot, but never less than 2 px.
    const double slot = plot.width() / std::max(rows, 1);
    const double barWidth = std::max(2.0, std::floor(slot * 0.7));
    // A label is left out where it would run into the one before it.
    double labelEnd = -1e9;

    for (int r = 0; r < rows; ++r) {
        const double left = plot.left() + r * slot;
        const QRectF band(left, area.top(), slot, area.height());
        // The hit band covers the whole area height, labels included, so pointing below a column
        // still selects it.
        addHit(band, r);
        if (r == currentRow())
            p.fillRect(QRectF(left, plot.top(), slot, plot.height()), QColor(0, 0, 0, 14));
        const double x = std::round(left + (slot - barWidth) / 2);
        double v = 0;
        for (const Series& s : series_) {
            const double n = model()->value(r, s.column);
            // Zero or negative values add no segment and leave the stack's base where it was.
            if (n <= 0)
                continue;
            // Both edges are rounded, so adjacent segments share a pixel edge with no gap or
            // overlap.
            const double y0 = std::round(yOf(v)), y1 = std::round(yOf(v + n));
            p.fillRect(QRectF(x, y1, barWidth, y0 - y1), s.colour);
            v += n;
        }
        if (r == currentRow() && v > 0) {
            p.setPen(QPen(style::kHover, 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(
                QRectF(x, std::round(yOf(v)), barWidth, std::round(yOf(0)) - std::round(yOf(v)))
                    .adjusted(-0.5, -0.5, 0.5, 0.5));
        }
        const QString total = QString::number(sums[size_t(r)]);
        // The total is written only when it is positive and its width plus 3 px fits the slot. The
        // text rectangle reaches 10 px past each side so centring is not clipped.
        if (totals_ && sums[size_t(r)] > 0 && sm.horizontalAdvance(total) + 3 <= slot) {
            p.setPen(style::kText);
            p.drawText(QRectF(left - 10, yOf(v) - sm.height() - 1, slot + 20, sm.height()),
                       Qt::AlignHCenter | Qt::AlignBottom, total);
        }
        const QString label = model()->data(model()->index(r, labelColumn_)).toString();
        const double labelWidth = sm.horizontalAdvance(label);
        // The label is centred under its slot but never starts left of the area. It is drawn only
        // if it starts more than 12 px after the previously drawn label ends. For example, with 15
        // px slots and 30 px labels, roughly every third label shows.
        const double labelLeft = std::max(area.left(), left + (slot - labelWidth) / 2);
        if (labelLeft > labelEnd + 12 && labelLeft + labelWidth <= area.right() + 1) {
            p.setPen(style::kMutedText);
            p.drawText(QPointF(labelLeft, plot.bottom() + 3 + sm.ascent()), label);
            labelEnd = labelLeft + labelWidth;
        }
    }
}

} // namespace lexi::progress
