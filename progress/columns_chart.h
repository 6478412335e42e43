// A column chart: one column per model row, its series (model columns) stacked, a value axis
// with round steps, the row labels underneath (as many as fit), and each column's total on
// top where it fits. The forecast (due words a day, young and well known apart) and the
// familiarity counts use it.
#pragma once

#include "progress/chart_view.h"

#include <QColor>
#include <vector>

namespace lexi::progress {

class ColumnsChart : public ChartView {
    Q_OBJECT
public:
    struct Series {
        int column;
        QColor colour;
    };
    // labelColumn: the model column under each column; totals: write each column's sum on top.
    ColumnsChart(ChartModel* model, int labelColumn, std::vector<Series> series, bool totals,
                 QWidget* parent = nullptr);
    QSize sizeHint() const override;
    void setAxisTitle(const QString& title);

protected:
    void drawChart(QPainter& painter, const QRectF& area) override;

private:
    int labelColumn_;
    std::vector<Series> series_;
    bool totals_;
    QString axisTitle_;
};

} // namespace lexi::progress
