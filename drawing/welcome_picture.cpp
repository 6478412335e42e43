/*
 * Paints the welcome picture into a transparent pixmap of the given size. It draws an orange
 * gradient rounded square, then an open book of two curved pages, with "ABC" on the left page and
 * "词" on the right.
 */
#include "drawing/welcome_picture.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace lexi {

// An open book with "ABC" on its left page and "词" on its right, on the title bar's colour.
QPixmap welcomePicture(const QSize& size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset one pixel on every side; the corner radius is a sixth of the inset width.
    const QRectF r(1, 1, size.width() - 2, size.height() - 2);
    QLinearGradient bg(r.topLeft(), r.bottomRight());
    bg.setColorAt(0, QColor(224, 112, 48));
    bg.setColorAt(1, QColor(192, 64, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawRoundedRect(r, r.width() / 6, r.width() / 6);

    // The book takes the middle: 14% off each side, 24% off the top and 22% off the bottom.
    const QRectF book =
        r.adjusted(r.width() * 0.14, r.height() * 0.24, -r.width() * 0.14, -r.height() * 0.22);
    const qreal mid = book.center().x();
    p.setBrush(QColor(255, 250, 235));
    p.setPen(QPen(QColor(120, 40, 0), 1.2));
    QPainterPath left;
    left.moveTo(mid, book.top() + 3);
    left.quadTo(book.left() + book.width() / 4, book.top() - 2, book.left(), book.top() + 2);
    left.lineTo(book.left(), book.bottom());
    left.quadTo(book.left() + book.width() / 4, book.bottom() - 4, mid, book.bottom() + 1);
    left.closeSubpath();
    p.drawPath(left);
    QTransform mirror;
    // The mirror maps x to 2·mid − x, so the right page is the left page reflected about the
    // spine.
    mirror.translate(2 * mid, 0);
    mirror.scale(-1, 1);
    p.drawPath(mirror.map(left));

    QFont f = p.font();
    f.setBold(true);
    // Text starts at 32% of the book's height and is never set below 6 pixels.
    f.setPixelSize(qMax(6, int(book.height() * 0.32)));
    // "ABC" must stay on its page, whatever the font's widths.
    const qreal page = book.width() / 2 * 0.86;
    const qreal abcWidth = QFontMetricsF(f).horizontalAdvance(QStringLiteral("ABC"));
    if (abcWidth > page)
        f.setPixelSize(qMax(6, int(f.pixelSize() * page / abcWidth)));
    p.setFont(f);
    p.setPen(QColor(192, 64, 0));
    p.drawText(QRectF(book.left(), book.top(), book.width() / 2, book.height()), Qt::AlignCenter,
               QStringLiteral("ABC"));
    p.drawText(QRectF(mid, book.top(), book.width() / 2, book.height()), Qt::AlignCenter,
               QStringLiteral("词"));
    return pixmap;
}

} // namespace lexi
