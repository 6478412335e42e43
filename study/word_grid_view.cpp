#include "study/word_grid_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>

namespace lexi {

WordGridView::WordGridView(QWidget* parent) : QTableView(parent) {
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit rowChosen(index.row());
    });
}

void WordGridView::setLastRowPlace(int place) {
    if (place == lastRowPlace_)
        return;
    lastRowPlace_ = place;
    updateGeometries();
}

void WordGridView::updateGeometries() {
    QScrollBar* bar = verticalScrollBar();
    const int kept = bar->value();
    QTableView::updateGeometries();
    const int rows = model() ? model()->rowCount(rootIndex()) : 0;
    if (rows <= 0 || lastRowPlace_ < 0)
        return;
    const int maximum = std::clamp(rows - 1 - lastRowPlace_, bar->maximum(), rows - 1);
    if (maximum != bar->maximum())
        bar->setMaximum(maximum);
    // A range that grew again keeps the row the learner had at the top.
    if (kept != bar->value() && kept <= maximum)
        bar->setValue(kept);
}

void WordGridView::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    if (dy != 0)
        alignTopRow();
}

// The header puts the last row at the bottom when the bar is at its end; past the view's own
// end the bar's value is the first shown row, like everywhere else.
void WordGridView::alignTopRow() {
    QHeaderView* rows = verticalHeader();
    const int value = verticalScrollBar()->value();
    if (value < 0 || value >= rows->count())
        return;
    const int offset = rows->sectionPosition(rows->logicalIndex(value));
    if (rows->offset() != offset) {
        rows->setOffset(offset);
        viewport()->update();
    }
}

void WordGridView::keyPressEvent(QKeyEvent* event) {
    const QModelIndex before = currentIndex();
    // The current cell may sit in a hidden column, from which the view's keys do not move:
    // they start from the row's first shown cell instead.
    if (before.isValid() && isColumnHidden(before.column())) {
        for (int column = 0; column < model()->columnCount(rootIndex()); ++column) {
            if (!isColumnHidden(column)) {
                selectionModel()->setCurrentIndex(before.siblingAtColumn(column),
                                                  QItemSelectionModel::NoUpdate);
                break;
            }
        }
    }
    QTableView::keyPressEvent(event);
    const QModelIndex after = currentIndex();
    if (after.isValid() && after.row() != before.row())
        emit rowChosen(after.row());
}

} // namespace lexi
