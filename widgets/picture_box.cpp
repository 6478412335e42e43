#include "widgets/picture_box.h"

#include "drawing/pron_render.h"
#include "platform/twips.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>

namespace lexi {

// Index 1 is a fixed colour. Any index without its own case, e.g. 2, gives the window colour, the
// same as 4.
QColor systemColour(int index) {
    const QPalette p = QApplication::palette();
    switch (index) {
    case 1:
        return QColor(58, 110, 165); // the classic desktop blue
    case 4:
        return p.color(QPalette::Window);
    case 5:
        return p.color(QPalette::Base);
    case 8:
        return p.color(QPalette::Text);
    case 11:
        return p.color(QPalette::Midlight);
    case 15:
        return p.color(QPalette::Button);
    default:
        return p.color(QPalette::Window);
    }
}

QImage stripBackgroundPicture() {
    // A thin shaded notch at the left edge: the areas read as separate pieces of one strip.
    QImage picture(3, 12, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    // Alpha drops by 10 per row, from 140 at row 0 to 30 at row 11. The line loses one pixel every
    // six rows: rows 0–5 span x 0–2, and rows 6–11 span x 0–1.
    for (int y = 0; y < picture.height(); ++y) {
        p.setPen(QColor(96, 96, 160, 140 - 10 * y));
        p.drawLine(0, y, picture.width() - 1 - y / 6, y);
    }
    return picture;
}

PictureBox::PictureBox(QWidget* parent) : PronPictureArea(parent) {}

void PictureBox::Cls() {
    clear();
    // Without a background picture, clearing only restores the background.
    if (!picture_.isNull()) {
        QPainter p(&canvas());
        p.drawImage(0, 0, picture_);
    }
    CurrentX = 0;
    CurrentY = 0;
    update();
}

void PictureBox::Print(const QString& text) {
    const QFontMetricsF fm(font());
    QPainter p(&canvas());
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    // The print position is kept in twips and is divided by kTwipsPerPixel to get canvas pixels.
    const QPointF at(CurrentX / kTwipsPerPixel, CurrentY / kTwipsPerPixel);
    // The box is two pixels larger than the text's advance and height, so the glyph edges are not
    // clipped.
    p.drawText(QRectF(at, QSizeF(fm.horizontalAdvance(text) + 2, fm.height() + 2)),
               Qt::AlignLeft | Qt::AlignTop, text);
    CurrentX = 0;
    // The next line starts at the left, one font height lower, converted back to twips.
    CurrentY += fm.height() * kTwipsPerPixel;
    update();
}

bool PictureBox::drawPron(const QString& text) {
    Cls();
    QImage glyphs(canvas().size(), QImage::Format_ARGB32_Premultiplied);
    // The glyph image matches the canvas's size and pixel ratio, so it is laid over the background
    // at the same scale. processPron is passed transparent as its background colour.
    glyphs.setDevicePixelRatio(canvas().devicePixelRatio());
    processPron(text, glyphs, Qt::transparent);
    QPainter p(&canvas());
    p.drawImage(0, 0, glyphs);
    // Painting on the canvas ends before the repaint is requested.
    p.end();
    update();
    return true;
}

double PictureBox::TextWidth(const QString& text) const {
    // The pixel advance is multiplied into twips and left unrounded, so widths of pieces can be
    // summed without accumulating rounding.
    return QFontMetricsF(font()).horizontalAdvance(text) * kTwipsPerPixel;
}

} // namespace lexi
