/*
 * Paints a CalendarModel's days as a grid of rounded squares. The day at index i goes in column i
 * / 7 and row i % 7, so the weekday labels assume that the first day is a Monday. Each square is
 * shaded by its heat level among the days studied. After setRunShown(true), the current run's days
 * get a second outline, and the hovered row gets a third. Month names go above the grid, and a
 * legend, with the run's key when it is shown, goes below.
 */
#include "progress/calendar_chart.h"

#include "progress/chart_models.h"
#include "progress/chart_style.h"

#include <QDate>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace lexi::progress {

CalendarChart::CalendarChart(CalendarModel* model, QWidget* parent)
    : ChartView(model, parent), calendar_(model) {}

QSize CalendarChart::sizeHint() const {
    // About 15 pixels a square: a year of weeks across and seven days down, plus room for the
    // labels, the months and the legend.
    return QSize(30 + kCalendarWeeks * 15, 7 * 15 + 50);
}

void CalendarChart::setRunShown(bool shown) {
    // Changes the chart only through a repaint; the model is left as it is.
    runShown_ = shown;
    update();
}

namespace {

// Steps by the quarters of the days studied (sorted counts), so one very busy day does not
// pale the rest.
int heatLevel(int32_t reviews, const std::vector<int32_t>& sorted) {
    // A day without reviews, or a calendar with no day studied, is level 0, the palest shade.
    if (reviews <= 0 || sorted.empty())
        return 0;
    int level = 1;
    // Each quartile boundary the day exceeds adds one level. With sorted {1,2,3,5,9} the
    // boundaries are the entries at 1, 2 and 3, which are 2, 3 and 5. So 4 reviews gives level 3,
    // 9 gives level 4, and 1 stays at level 1.
    for (size_t q = 1; q <= 3; ++q)
        if (reviews > sorted[(sorted.size() - 1) * q / 4])
            level = int(q) + 1;
    return level;
}

std::vector<int32_t> sortedCounts(const std::vector<CalendarDay>& days) {
    std::vector<int32_t> counts;
    for (const CalendarDay& d : days)
        if (d.reviews > 0)
            counts.push_back(d.reviews);
    std::sort(counts.begin(), counts.end());
    return counts;
}

} // namespace

int CalendarChart::levelOf(int reviews) const {
    // Sorts the model's counts anew on each call, so the answer matches the shades drawChart uses.
    return heatLevel(reviews, sortedCounts(calendar_->calendar().days));
}

void CalendarChart::drawChart(QPainter& p, const QRectF& area) {
    const std::vector<CalendarDay>& days = calendar_->calendar().days;
    const QFont small = smallFont();
    const QFontMetricsF sm(small);
    p.setFont(small);
    // The day-label column is as wide as one of the weekday characters plus 8 pixels.
    const double dayLabels = std::ceil(sm.horizontalAdvance(QStringLiteral("一"))) + 8;
    const double monthHeight = std::ceil(sm.height()) + 2;
    const double legendHeight = std::ceil(sm.height()) + 6;
    // Weeks are rounded up, so a last, partial week still gets its own column.
    const int weeks = int((days.size() + 6) / 7);
    // The square side is the smaller of the width per week and the height per weekday, floored,
    // and at least 3. For example, width 800 with 20 for labels over 53 weeks gives 14.7, and
    // height 114 over 7 gives 16.3, so each square is 14 pixels.
    const double cell =
        std::max(3.0, std::floor(std::min((area.width() - dayLabels) / std::max(weeks, 1),
                                          (area.height() - monthHeight - legendHeight) / 7)));
    const double gap = cell >= 10 ? 2 : 1;
    // The map in the middle of the room it has.
    const double spare = area.width() - dayLabels - weeks * cell;
    // Any width the grid does not use is split on both sides, and the result is rounded so the
    // squares start on whole pixels.
    const double left = std::round(area.left() + dayLabels + std::max(0.0, spare / 2));
    const double top = area.top() + monthHeight;

    const std::vector<int32_t> counts = sortedCounts(days);
    p.setPen(style::kMutedText);
    const QString weekdays[] = {QStringLiteral("一"), QStringLiteral("三"), QStringLiteral("五")};
    for (int i = 0; i < 3; ++i)
        p.drawText(QRectF(left - dayLabels, top + (2 * i) * cell, dayLabels - 4, cell - gap),
                   Qt::AlignRight | Qt::AlignVCenter, weekdays[i]);

    const review::StudyRun& run = calendar_->calendar().run;
    // The run ends on lastDay and counts days back from it. lastDay 100 with 5 days covers days 96
    // to 100.
    const int32_t runFirst = run.lastDay - run.days + 1;
    // The right end of the last month name drawn. A name that would start before it is skipped, so
    // names never overlap.
    double labelEnd = -1e9;
    for (size_t i = 0; i < days.size(); ++i) {
        const int week = int(i / 7), weekday = int(i % 7);
        const QRectF box(left + week * cell, top + weekday * cell, cell - gap, cell - gap);
        // A month's name over the first week that begins in it.
        const QDate date = dateOfDay(days[i].day);
        // A column whose Monday falls in the first seven days of a month is the first week that
        // begins in that month.
        if (weekday == 0 && date.day() <= 7 && box.left() > labelEnd) {
            const QString month = QStringLiteral("%1月").arg(date.month());
            p.setPen(style::kMutedText);
            p.drawText(QPointF(box.left(), area.top() + sm.ascent()), month);
            labelEnd = box.left() + sm.horizontalAdvance(month) + 4;
        }
        p.setPen(Qt::NoPen);
        p.setBrush(style::kHeat[heatLevel(days[i].reviews, counts)]);
        p.drawRoundedRect(box, 2, 2);
        // The hit area takes in half the gap on each side, so the pointer never falls between
        // squares.
        addHit(box.adjusted(-gap / 2, -gap / 2, gap / 2, gap / 2), int(i));
        const bool inRun =
            runShown_ && run.days > 0 && days[i].day >= runFirst && days[i].day <= run.lastDay;
        if (inRun) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(style::kRun, std::max(1.5, cell / 7)));
            p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        }
        if (int(i) == currentRow()) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(style::kHover, 1.5));
            p.drawRoundedRect(box.adjusted(-1, -1, 1, 1), 2, 2);
        }
    }

    // Legend: 少 □□□□□ 多, under the map at its right end.
    const double mapRight = left + weeks * cell - gap;
    const double ly = top + 7 * cell + 4;
    const QString more = QStringLiteral("多"), less = QStringLiteral("少");
    // The legend is laid out from right to left: "多" ends at the grid's right edge, then the
    // levels 4 down to 0, then "少".
    double x = mapRight - sm.horizontalAdvance(more);
    p.setPen(style::kMutedText);
    p.drawText(QPointF(x, ly + sm.ascent()), more);
    const double box = std::min(cell - gap, std::ceil(sm.height() * 0.8));
    for (int l = 4; l >= 0; --l) {
        x -= box + 3;
        p.setPen(Qt::NoPen);
        p.setBrush(style::kHeat[l]);
        p.drawRoundedRect(QRectF(x, ly + (sm.height() - box) / 2, box, box), 2, 2);
    }
    x -= sm.horizontalAdvance(less) + 4;
    p.setPen(style::kMutedText);
    p.drawText(QPointF(x, ly + sm.ascent()), less);
    // The run's key sits at the grid's left end and is drawn only when outlines can appear.
    if (runShown_ && run.days > 0) {
        p.setPen(QPen(style::kRun, 2));
        p.setBrush(Qt::NoBrush);
        const QRectF mark(left, ly + (sm.height() - box) / 2, box, box);
        p.drawRoundedRect(mark, 2, 2);
        p.setPen(style::kMutedText);
        p.drawText(QPointF(mark.right() + 5, ly + sm.ascent()), QStringLiteral("连续学习的日子"));
    }
}

} // namespace lexi::progress
