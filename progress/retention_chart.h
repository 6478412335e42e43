// Retention: for each week, the share of "记得" among the first reviews of the day of
// well-known words, as points joined by a line (a week without such reviews leaves a gap),
// against the desired retention as a dashed line.
#pragma once

#include "progress/chart_view.h"

namespace lexi::progress {

class RetentionModel;

class RetentionChart : public ChartView {
    Q_OBJECT
public:
    explicit RetentionChart(RetentionModel* model, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void drawChart(QPainter& painter, const QRectF& area) override;

private:
    RetentionModel* retention_;
};

} // namespace lexi::progress
