// The calendar: a heat map of the reviews a day over the last year, one column per week
// (Monday at the top), darker for busier days; the months above, a legend below. When the run
// is shown, its days are outlined.
#pragma once

#include "progress/chart_view.h"

namespace lexi::progress {

class CalendarModel;

class CalendarChart : public ChartView {
    Q_OBJECT
public:
    explicit CalendarChart(CalendarModel* model, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    void setRunShown(bool shown);
    bool runShown() const { return runShown_; }
    // The heat step (0 none .. 4 busiest) of a day's reviews among this model's days.
    int levelOf(int reviews) const;

protected:
    void drawChart(QPainter& painter, const QRectF& area) override;

private:
    CalendarModel* calendar_;
    bool runShown_ = false;
};

} // namespace lexi::progress
