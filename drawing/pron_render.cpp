/*
 * Lays a transcription out as a row of glyph placements in twips, turns each placement into a
 * pixel rectangle, and paints the glyph pictures into an image box. processPron drives the work:
 * it clears the box, calls layoutPron once, then calls glyphRect for each placement at the box's
 * logical height.
 */
#include "drawing/pron_render.h"

#include "drawing/pron_glyphs.h"
#include "library/debug_log.h"
#include "platform/twips.h"

#include <QPainter>
#include <cmath>

namespace lexi::pron {

QList<GlyphPlacement> layoutPron(const QString& text) {
    QList<GlyphPlacement> placements;
    int x = 0;
    int previous = kNoGlyph;
    for (QChar c : text) {
        const GlyphCode code = glyphFor(c, previous);
        // previous is updated even for characters that draw nothing, so a space between d and 6
        // keeps them as two separate glyphs.
        previous = code.picture;
        if (code.picture == kNoGlyph)
            continue;
        int width = code.widthTwips;
        if (width == kByPicture)
            width = widthByPicture(loadGlyph(code.picture).width());
        // The merged glyph starts where the d did: in "d6" the d sits at 0 with width 120; it is
        // removed, dʒ covers 0 to 190, and the next glyph starts at 190.
        if (code.replacesPrevious && !placements.isEmpty()) {
            x = placements.last().leftTwips;
            placements.removeLast();
        }
        placements.append({code.picture, x, width});
        x += width;
    }
    return placements;
}

QRect glyphRect(const GlyphPlacement& placement, int boxHeightPixels) {
    const int heightTwips = twips(boxHeightPixels) - kGlyphHeightMarginTwips;
    if (heightTwips <= 0)
        return {};
    const int left = px(placement.leftTwips);
    const int right = px(placement.leftTwips + placement.widthTwips);
    const int top = px(kGlyphTopTwips);
    const int bottom = px(kGlyphTopTwips + heightTwips);
    // QRect's corner form is inclusive, so one pixel is taken off the right and bottom; the next
    // placement starts at this one's right end in twips and so begins on the following pixel.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

} // namespace lexi::pron

bool processPron(const QString& text, QImage& box, const QColor& background) {
    write_file(QStringLiteral("processPron in ") + text);
    box.fill(background);
    if (!box.isNull()) {
        QPainter painter(&box);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The painter works in the box's logical pixels; the glyphs land at full resolution.
        const int height = static_cast<int>(std::lround(box.height() / box.devicePixelRatio()));
        for (const lexi::pron::GlyphPlacement& g : lexi::pron::layoutPron(text)) {
            const QRect target = lexi::pron::glyphRect(g, height);
            // Loaded at every draw: the compiled-in resource is already in memory.
            if (!target.isEmpty())
                painter.drawImage(target, lexi::pron::loadGlyph(g.picture));
        }
    }
    write_file(QStringLiteral("processPron out"));
    return true;
}
