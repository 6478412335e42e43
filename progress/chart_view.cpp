/*
 * Implements the shared chart widget. paintEvent clears the hit list, fills the background, and
 * then either writes the empty text or calls the subclass's drawChart, which records each
 * element's rectangle through addHit. Pointer moves, tool tips and the arrow keys all look rows up
 * in that hit list, so they act on exactly what was painted last. setCurrent is the only place the
 * chosen row changes through user input, and it emits currentRowChanged. modelChanged runs on
 * every reset, data change, insertion or removal: it drops the hit list and the choice, and
 * republishes the model's summary as the accessible description.
 */
#include "progress/chart_view.h"

#include "progress/chart_models.h"
#include "progress/chart_style.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <set>

namespace lexi::progress {

ChartView::ChartView(ChartModel* model, QWidget* parent) : QWidget(parent), model_(model) {
    // Mouse tracking delivers moves with no button pressed, so hovering alone changes the current
    // row; StrongFocus lets Tab and clicks give the chart the arrow keys.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills every pixel with the Base colour, so Qt can skip erasing the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(model_, &QAbstractItemModel::modelReset, this, &ChartView::modelChanged);
    connect(model_, &QAbstractItemModel::dataChanged, this, &ChartView::modelChanged);
    connect(model_, &QAbstractItemModel::rowsInserted, this, &ChartView::modelChanged);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &ChartView::modelChanged);
    // Called once here so the accessible description is set before the model sends any signal.
    modelChanged();
}

void ChartView::setEmptyText(const QString& text) {
    emptyText_ = text;
    update();
}

QSize ChartView::minimumSizeHint() const {
    return QSize(220, 120);
}

void ChartView::modelChanged() {
    // Set directly rather than through setCurrent, so no currentRowChanged is emitted. The old
    // rectangles may name rows that no longer exist, so they stay cleared until the next paint.
    current_ = -1;
    hits_.clear();
    setAccessibleDescription(model_->summary());
    update();
}

void ChartView::addHit(const QRectF& rect, int row) {
    hits_.emplace_back(rect, row);
}

int ChartView::rowAt(const QPointF& point) const {
    // The first rectangle containing the point wins, in the order drawChart added them.
    for (const auto& [rect, row] : hits_)
        if (rect.contains(point))
            return row;
    return -1;
}

QRectF ChartView::rowRect(int row) const {
    // A row drawn as several rectangles returns the first one added.
    for (const auto& [rect, r] : hits_)
        if (r == row)
            return rect;
    return {};
}

QFont ChartView::smallFont() const {
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 0.9);
    return f;
}

double ChartView::niceStep(double max, int ticks) {
    // Non-positive inputs get a step of 1, so callers never divide by zero.
    if (max <= 0 || ticks <= 0)
        return 1;
    const double raw = max / ticks;
    // The step is rounded up to 1, 2, 5 or 10 times a power of ten. For max 37 with 4 ticks: raw
    // 9.25, magnitude 1, step 10. For max 130: raw 32.5, magnitude 10, n 3.25, step 50.
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double n = raw / magnitude;
    return (n <= 1 ? 1 : n <= 2 ? 2 : n <= 5 ? 5 : 10) * magnitude;
}

void ChartView::drawLegend(QPainter& p, QRectF& area, const std::vector<LegendItem>& items) const {
    p.save();
    p.setFont(smallFont());
    const QFontMetricsF fm(p.font());
    const double box = std::round(fm.height() * 0.7);
    double x = area.left();
    const double y = area.top();
    for (const LegendItem& item : items) {
        // Line items get a mark 1.8 boxes wide. Each item starts 16 px after the previous item's
        // text, all on a single row.
        const QRectF mark(x, y + (fm.height() - box) / 2, item.line ? box * 1.8 : box, box);
        if (item.line) {
            p.setPen(QPen(item.colour, 2, Qt::DashLine));
            p.drawLine(QPointF(mark.left(), mark.center().y()),
                       QPointF(mark.right(), mark.center().y()));
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(item.colour);
            p.drawRoundedRect(mark, 2, 2);
        }
        p.setPen(style::kText);
        const double textX = mark.right() + 5;
        p.drawText(QPointF(textX, y + fm.ascent()), item.text);
        x = textX + fm.horizontalAdvance(item.text) + 16;
    }
    p.restore();
    // Only the top moves, by one text line plus 6 px, so the caller draws the chart below the
    // legend.
    area.setTop(area.top() + fm.height() + 6);
}

void ChartView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(rect(), palette().color(QPalette::Base));
    // Cleared before drawing, so an empty model leaves nothing to hover over or walk with the
    // keys.
    hits_.clear();
    const QRectF area = QRectF(rect()).adjusted(8, 6, -8, -6);
    if (model_->isEmpty()) {
        p.setPen(style::kMutedText);
        p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, emptyText_);
    } else {
        drawChart(p, area);
    }
    if (hasFocus()) {
        // Antialiasing is off so the 1 px dotted frame lands on whole pixels; the -1 keeps the
        // right and bottom edges inside the widget.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

bool ChartView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int row = rowAt(help->pos());
        if (row >= 0)
            showToolTipOf(row, help->globalPos());
        else
            QToolTip::hideText();
        // Every tool tip event is consumed here. Off any element, the current tip is hidden
        // instead of falling back to the widget's own tool tip.
        return true;
    }
    return QWidget::event(event);
}

void ChartView::showToolTipOf(int row, const QPoint& globalPos) {
    const QString text = model_->data(model_->index(row, 0), Qt::ToolTipRole).toString();
    // Passing the element's rectangle makes Qt hide the tip once the pointer leaves that element.
    QToolTip::showText(globalPos, text, this, rowRect(row).toAlignedRect());
}

void ChartView::setCurrent(int row) {
    if (row == current_)
        return;
    current_ = row;
    update();
    emit currentRowChanged(row);
}

void ChartView::mouseMoveEvent(QMouseEvent* event) {
    setCurrent(rowAt(event->position()));
    QWidget::mouseMoveEvent(event);
}

void ChartView::leaveEvent(QEvent* event) {
    // While the chart has focus, leaving it keeps the row chosen with the keys; focusOutEvent
    // clears that row.
    if (!hasFocus())
        setCurrent(-1);
    QWidget::leaveEvent(event);
}

void ChartView::focusInEvent(QFocusEvent* event) {
    update();
    QWidget::focusInEvent(event);
}

void ChartView::focusOutEvent(QFocusEvent* event) {
    setCurrent(-1);
    QWidget::focusOutEvent(event);
}

// The arrow keys walk the drawn elements in the model's order, each with its tool tip, so the
// numbers can be read without a mouse.
void ChartView::keyPressEvent(QKeyEvent* event) {
    // A set merges rows drawn as several rectangles and sorts them by row number.
    std::set<int> drawn;
    for (const auto& [rect, row] : hits_)
        drawn.insert(row);
    if (drawn.empty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    int row = current_;
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down: {
        // With no current row (-1), Right starts at the first drawn row; on the last row it stays
        // put.
        const auto next = drawn.upper_bound(current_);
        row = next == drawn.end() ? *drawn.rbegin() : *next;
        break;
    }
    case Qt::Key_Left:
    case Qt::Key_Up: {
        // For -1 the search starts past the last row, so Left picks the last. With drawn rows
        // {0,1,2} and current 1 the result is 0; from 0 it stays at 0.
        const auto at = drawn.lower_bound(current_ < 0 ? *drawn.rbegin() + 1 : current_);
        row = at == drawn.begin() ? *drawn.begin() : *std::prev(at);
        break;
    }
    case Qt::Key_Home:
        row = *drawn.begin();
        break;
    case Qt::Key_End:
        row = *drawn.rbegin();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    setCurrent(row);
    // The tip is placed at the element's centre, mapped to screen coordinates.
    showToolTipOf(row, mapToGlobal(rowRect(row).center().toPoint()));
}

} // namespace lexi::progress
