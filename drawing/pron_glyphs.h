// The transcription code: which glyph picture each character of a stored transcription draws,
// and the pictures themselves (compiled-in PNGs, looked up by number).
#pragma once

#include <QChar>
#include <QImage>

namespace lexi::pron {

constexpr int kNoGlyph = 0;
constexpr int kByPicture = -1; // the width comes from the picture

constexpr int kGlyphD = 10016;
constexpr int kGlyphOpenO = 10008;
constexpr int kGlyphDEzh = 10044;

struct GlyphCode {
    int picture = kNoGlyph;
    int widthTwips = 0; // or kByPicture
    // The glyph stands for the previous character's glyph too and takes its place: the dʒ
    // picture already shows the d, so "d6" draws dʒ once, not d then dʒ.
    bool replacesPrevious = false;
};

// The glyph of character c. previousPicture is the glyph the character before drew (kNoGlyph
// for none): a "6" right after the d glyph is dʒ, replacing that d. Characters without a glyph
// give kNoGlyph.
GlyphCode glyphFor(QChar c, int previousPicture);

// Loads the picture from the resources on every call; a null image when there is none.
QImage loadGlyph(int picture);

// Width of a picture of this many pixels in HIMETRIC units (hundredths of a millimetre at
// 96 pixels an inch), rounded to the nearest, halves away from zero.
int himetricWidth(int pixels);

// Width in twips of a glyph sized by its picture: half its HIMETRIC width, halves to even.
int widthByPicture(int pixels);

} // namespace lexi::pron
