#include "widgets/pron_picture_area.h"

#include "drawing/pron_render.h"

#include <QPaintEvent>
#include <QPainter>

PronPictureArea::PronPictureArea(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    fitCanvas();
}

void PronPictureArea::setBackground(const QColor& colour) {
    m_background = colour;
}

QImage& PronPictureArea::canvas() {
    fitCanvas();
    return m_canvas;
}

void PronPictureArea::clear() {
    canvas().fill(m_background);
    update();
}

void PronPictureArea::paintEvent(QPaintEvent* event) {
    fitCanvas();
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(QPoint(0, 0), m_canvas); // at the canvas's own pixel ratio: sharp
}

void PronPictureArea::resizeEvent(QResizeEvent* event) {
    fitCanvas();
    QWidget::resizeEvent(event);
}

void PronPictureArea::fitCanvas() {
    // A hidden widget gets its resize event only when shown, so follow size() itself.
    // One canvas pixel per device pixel, so a scaled screen shows it sharp.
    const qreal ratio = devicePixelRatioF();
    const QSize wanted = (size().expandedTo(QSize(1, 1)) * ratio);
    if (m_canvas.size() == wanted && m_canvas.devicePixelRatio() == ratio)
        return;
    // What was drawn stays where it was; new room shows the background.
    QImage fitted(wanted, QImage::Format_RGB32);
    fitted.setDevicePixelRatio(ratio);
    fitted.fill(m_background);
    QPainter painter(&fitted);
    painter.drawImage(0, 0, m_canvas);
    painter.end();
    m_canvas = fitted;
}

bool processPron(const QString& text, PronPictureArea& box) {
    processPron(text, box.canvas(), box.background());
    box.update();
    return true;
}
