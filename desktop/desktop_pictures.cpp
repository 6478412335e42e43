/*
 * Draws the program's own pictures in code: the assistant owl and an open book on transparent
 * pixmaps, and the tip window's gradient background on an opaque image. The owl and the background
 * take a logical size and a device pixel ratio and are rendered at size times ratio. The book is
 * drawn at its plain pixel size. Each call paints a new picture and keeps no state between calls.
 */
#include "desktop/desktop_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace lexi {

QPixmap assistantPicture(const QSize& size, qreal ratio) {
    // A ratio of 2 turns a 40 x 40 request into an 80 x 80 buffer, which the ratio set next makes
    // painters treat as 40 x 40 again.
    QPixmap pm(size * ratio);
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // All shapes below sit on a 40 x 40 grid, and this maps it onto the requested size: for 20 x
    // 30 the grid's point (20, 20) lands at (10, 15).
    p.scale(size.width() / 40.0, size.height() / 40.0);
    // Body.
    p.setPen(QPen(QColor(70, 40, 10), 1));
    p.setBrush(QColor(176, 118, 58));
    p.drawEllipse(QRectF(7, 6, 26, 30));
    // Ears.
    p.drawPolygon(QPolygonF({{9, 10}, {11, 2}, {16, 8}}));
    p.drawPolygon(QPolygonF({{31, 10}, {29, 2}, {24, 8}}));
    // Face and eyes.
    p.setBrush(QColor(240, 214, 170));
    p.drawEllipse(QRectF(10, 9, 20, 15));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(12, 11, 7, 7));
    p.drawEllipse(QRectF(21, 11, 7, 7));
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(14.5, 13.5, 3, 3));
    p.drawEllipse(QRectF(23.5, 13.5, 3, 3));
    p.setBrush(QColor(240, 160, 20));
    p.drawPolygon(QPolygonF({{18.5, 18}, {21.5, 18}, {20, 21}}));
    // The book it holds.
    p.setPen(QPen(QColor(30, 30, 110), 1));
    p.setBrush(QColor(90, 120, 230));
    p.drawPolygon(QPolygonF({{9, 27}, {20, 29}, {20, 37}, {9, 35}}));
    p.drawPolygon(QPolygonF({{31, 27}, {20, 29}, {20, 37}, {31, 35}}));
    return pm;
}

QPixmap bookPicture(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(80, 0, 0), 1));
    p.setBrush(QColor(255, 240, 200));
    const double s = size;
    p.drawPolygon(QPolygonF(
        {{s * 0.05, s * 0.2}, {s * 0.5, s * 0.3}, {s * 0.5, s * 0.9}, {s * 0.05, s * 0.8}}));
    p.drawPolygon(QPolygonF(
        {{s * 0.95, s * 0.2}, {s * 0.5, s * 0.3}, {s * 0.5, s * 0.9}, {s * 0.95, s * 0.8}}));
    return pm;
}

QImage tipBackground(const QSize& size, qreal ratio) {
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    QPainter p(&image);
    QLinearGradient wash(0, 0, 0, size.height());
    wash.setColorAt(0, QColor(214, 214, 255));
    wash.setColorAt(1, QColor(192, 192, 255));
    p.fillRect(QRect(QPoint(0, 0), size), wash);
    p.fillRect(QRect(0, 0, size.width(), 2), QColor(150, 150, 230));
    return image;
}

} // namespace lexi
