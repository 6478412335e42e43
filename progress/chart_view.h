// ChartView: what every chart of the statistics window shares. It draws from a ChartModel with
// QPainter (vectors and text at the screen's pixel ratio, so a scale of 2 stays sharp), redraws
// when the model changes, shows the model's tool tip of the element under the pointer (or the
// one chosen with the arrow keys), and a text in place of the chart when there is nothing to
// draw. The model's summary is the widget's accessible description.
#pragma once

#include <QString>
#include <QWidget>
#include <utility>
#include <vector>

class QPainter;

namespace lexi::progress {

class ChartModel;

class ChartView : public QWidget {
    Q_OBJECT
public:
    explicit ChartView(ChartModel* model, QWidget* parent = nullptr);

    ChartModel* model() const { return model_; }
    // Shown instead of the chart while the model is empty.
    void setEmptyText(const QString& text);
    const QString& emptyText() const { return emptyText_; }

    // The model row drawn under a point of the widget (as last painted), or -1.
    int rowAt(const QPointF& point) const;
    // The place of a row's element (as last painted); empty when it is not drawn.
    QRectF rowRect(int row) const;
    // The element under the pointer or chosen with the keys, or -1.
    int currentRow() const { return current_; }

    QSize minimumSizeHint() const override;

signals:
    void currentRowChanged(int row);

protected:
    // Draws the chart into area; records each element's place with addHit.
    virtual void drawChart(QPainter& painter, const QRectF& area) = 0;
    void addHit(const QRectF& rect, int row);

    // A legend row across the top of area, which shrinks by its height.
    struct LegendItem {
        QColor colour;
        QString text;
        bool line = false; // a dashed line instead of a square
    };
    void drawLegend(QPainter& painter, QRectF& area, const std::vector<LegendItem>& items) const;
    QFont smallFont() const;
    // A round step for an axis from 0 to at least `max` with about `ticks` steps.
    static double niceStep(double max, int ticks);

    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void modelChanged();
    void setCurrent(int row);
    void showToolTipOf(int row, const QPoint& globalPos);

    ChartModel* model_;
    QString emptyText_;
    std::vector<std::pair<QRectF, int>> hits_;
    int current_ = -1;
};

} // namespace lexi::progress
