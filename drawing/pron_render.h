// processPron: a transcription drawn as a row of glyph pictures into a picture box. The box here
// is an image (15 twips a pixel); the picture area widget keeps one and shows it.
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

namespace lexi::pron {

constexpr int kGlyphTopTwips = 30;
constexpr int kGlyphHeightMarginTwips = 80; // glyphs are this much shorter than the box

struct GlyphPlacement {
    int picture;
    int leftTwips;
    int widthTwips;
    friend bool operator==(const GlyphPlacement&, const GlyphPlacement&) = default;
};

// The glyphs a transcription draws, left to right; each starts where the previous one ended.
// The pair "d6" is one glyph, dʒ, in the place of the d.
QList<GlyphPlacement> layoutPron(const QString& text);

// The pixel rectangle a placement covers in a box of this height in pixels; empty when the box
// is too low to show a glyph. Neighbouring placements share an edge and never overlap.
QRect glyphRect(const GlyphPlacement& placement, int boxHeightPixels);

} // namespace lexi::pron

// Clears the box to background, then paints the transcription's glyphs in it. Always true.
bool processPron(const QString& text, QImage& box, const QColor& background = Qt::white);
