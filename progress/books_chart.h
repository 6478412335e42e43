// The books chart: one horizontal bar per exam book, its words split into the four stages
// (never met, met, in review, well known), each part with its number where it fits and the
// book's total at the end.
#pragma once

#include "progress/chart_view.h"

namespace lexi::progress {

class BooksModel;

class BooksChart : public ChartView {
    Q_OBJECT
public:
    explicit BooksChart(BooksModel* model, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void drawChart(QPainter& painter, const QRectF& area) override;
};

} // namespace lexi::progress
