/*
 * Draws the retention chart inside the area a ChartView hands it. It draws a legend, a percentage
 * axis from a rounded floor up to 100 %, month names under the weeks that start a month, a dashed
 * target line, and a line with dots for the weeks' shares. Each week gets one column slot, and
 * addHit registers the slot with its row, so currentRow() can shade that column and enlarge its
 * dot. All numbers come from the RetentionModel given to the constructor and are read again on
 * each draw.
 */
#include "progress/retention_chart.h"

#include "progress/chart_models.h"
#include "progress/chart_style.h"

#include <QDate>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace lexi::progress {

RetentionChart::RetentionChart(RetentionModel* model, QWidget* parent)
    : ChartView(model, parent), retention_(model) {}

QSize RetentionChart::sizeHint() const {
    return QSize(460, 220);
}

void RetentionChart::drawChart(QPainter& p, const QRectF& whole) {
    QRectF area = whole;
    const Retention& data = retention_->retention();
    // desired is a fraction: times 1000, rounded, then over 10 gives a percentage with one
    // decimal, e.g. 0.875 → 875 → 87.5.
    const QString target = QStringLiteral("目标 %1%").arg(std::round(data.desired * 1000) / 10);
    drawLegend(p, area,
               {{style::kRetention, QStringLiteral("记得的比例 (已掌握单词当天首次复习)")},
                {style::kTarget, target, true}});

    const QFont small = smallFont();
    const QFontMetricsF sm(small);
    p.setFont(small);
    // The axis from a round tenth below the lowest share (and the target) up to 100 %.
    double lowest = data.desired;
    for (const RetentionWeek& w : data.weeks)
        if (w.firstReviews > 0)
            lowest = std::min(lowest, w.share());
    // Subtracting half a tenth before the floor keeps bottom strictly below the lowest share, so
    // yOf never divides by zero: lowest 0.83 gives floor(7.8) → 0.7, and an exact 0.8 gives
    // floor(7.5) → 0.7 too.
    const double bottom = std::max(0.0, std::floor(lowest * 10 - 0.5) / 10);
    // A span above half the axis uses 20 % steps: bottom 0.3 draws lines at 30, 50, 70 and 90 %.
    const double step = (1.0 - bottom) > 0.5 ? 0.2 : 0.1;

    const double axisWidth = std::ceil(sm.horizontalAdvance(QStringLiteral("100%"))) + 8;
    const double labelHeight = std::ceil(sm.height()) + 4;
    const QRectF plot(area.left() + axisWidth, area.top() + 4, area.width() - axisWidth,
                      area.height() - labelHeight - 4);
    const auto yOf = [&](double share) {
        return plot.bottom() - plot.height() * (share - bottom) / (1.0 - bottom);
    };
    // The 1e-9 slack lets the 100 % line through despite the rounding error that builds up when
    // step is added repeatedly.
    for (double v = bottom; v <= 1.0 + 1e-9; v += step) {
        // Rounding and adding half a pixel puts a 1-pixel line on a pixel centre, so it is not
        // smeared over two rows.
        const double y = std::round(yOf(v)) + 0.5;
        p.setPen(QPen(std::abs(v - bottom) < 1e-9 ? style::kAxis : style::kGrid, 1));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(style::kMutedText);
        p.drawText(QRectF(area.left(), y - sm.height() / 2, axisWidth - 6, sm.height()),
                   Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("%1%").arg(std::lround(v * 100)));
    }

    const int rows = int(data.weeks.size());
    // The max with 1 avoids dividing by zero when there are no weeks.
    const double slot = plot.width() / std::max(rows, 1);
    // Months under the weeks that begin them.
    double labelEnd = -1e9;
    for (int r = 0; r < rows; ++r) {
        const QDate monday = dateOfDay(data.weeks[size_t(r)].monday);
        const double x = plot.left() + r * slot;
        addHit(QRectF(x, area.top(), slot, area.height()), r);
        // A Monday on day 1–7 is the first Monday of its month; labelEnd (right edge of the last
        // label plus 4 px) drops a label that would overlap the previous one.
        if (monday.day() <= 7 && x > labelEnd) {
            const QString month = QStringLiteral("%1月").arg(monday.month());
            p.setPen(style::kMutedText);
            p.drawText(QPointF(x, plot.bottom() + 3 + sm.ascent()), month);
            labelEnd = x + sm.horizontalAdvance(month) + 4;
        }
    }

    // The target.
    p.setPen(QPen(style::kTarget, 1.5, Qt::DashLine));
    const double ty = yOf(data.desired);
    p.drawLine(QPointF(plot.left(), ty), QPointF(plot.right(), ty));

    // The weeks' shares: lines between neighbouring weeks that both have reviews.
    QPainterPath line;
    bool drawing = false;
    // A week without reviews clears drawing, so the next week starts a new subpath with moveTo and
    // the line shows a gap.
    for (int r = 0; r < rows; ++r) {
        const RetentionWeek& w = data.weeks[size_t(r)];
        if (w.firstReviews == 0) {
            drawing = false;
            continue;
        }
        const QPointF point(plot.left() + (r + 0.5) * slot, yOf(w.share()));
        if (drawing)
            line.lineTo(point);
        else
            line.moveTo(point);
        drawing = true;
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(style::kRetention, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(line);
    // Dots are 30 % of a slot wide in radius, kept between 2.5 and 4 px.
    const double radius = std::clamp(slot * 0.3, 2.5, 4.0);
    for (int r = 0; r < rows; ++r) {
        const RetentionWeek& w = data.weeks[size_t(r)];
        // The shade is drawn before the dot so the dot stays on top, and it is drawn even for a
        // week with no reviews.
        if (r == currentRow())
            p.fillRect(QRectF(plot.left() + r * slot, plot.top(), slot, plot.height()),
                       QColor(0, 0, 0, 14));
        if (w.firstReviews == 0)
            continue;
        const QPointF point(plot.left() + (r + 0.5) * slot, yOf(w.share()));
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(r == currentRow() ? style::kHover : style::kRetention);
        p.drawEllipse(point, radius + (r == currentRow() ? 1 : 0),
                      radius + (r == currentRow() ? 1 : 0));
    }
}

} // namespace lexi::progress
