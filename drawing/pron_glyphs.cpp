/*
 * Maps each transcription character to a glyph picture and a width in twips, and loads those
 * pictures from the compiled-in resources. layoutPron passes each character to glyphFor along with
 * the picture of the character before it. For glyphs whose width comes from the picture, it then
 * uses loadGlyph and widthByPicture.
 */
#include "drawing/pron_glyphs.h"

#include "library/rounding.h"

#include <QString>

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void initGlyphResources() {
    Q_INIT_RESOURCE(glyphs);
}

namespace lexi::pron {

// Only the previous picture matters: "6" becomes dʒ only when the glyph just before it was
// kGlyphD. Any unlisted character, spaces and capitals included, gives kNoGlyph.
GlyphCode glyphFor(QChar c, int previousPicture) {
    switch (c.unicode()) {
    case u'a':
        return {10009, 200};
    case u'b':
        return {10014, 120};
    case u'd':
        return {kGlyphD, 120};
    case u'e':
        return {10003, 120};
    case u'f':
        return {10019, 120};
    case u'g':
        return {10018, 140};
    case u'h':
        return {10038, 130};
    case u'i':
        return {10002, 60};
    case u'j':
        return {10040, 130};
    case u'k':
        return {10017, 140};
    case u'l':
        return {10036, 110};
    case u'm':
        return {10021, 160};
    case u'n':
        return {10022, 120};
    case u'p':
        return {10013, 140};
    case u'r':
        return {10037, 120};
    case u's':
        return {10024, 130};
    case u't':
        return {10015, 90};
    case u'u':
        return {10006, 140};
    case u'v':
        return {10020, 140};
    case u'w':
        return {10039, 160};
    case u'z':
        return {10025, 120};
    case u'0':
        return {10026, 140};
    case u'1':
        return {10009, 130};
    case u'2':
        return {10010, kByPicture};
    case u'3':
        return {10012, 120};
    case u'4':
        return {10032, 130};
    case u'5':
        return {10004, 160};
    case u'6':
        return previousPicture == kGlyphD ? GlyphCode{kGlyphDEzh, 190, true}
                                          : GlyphCode{kGlyphOpenO, 140};
    case u'7':
        return {10041, 140};
    case u'8':
        return {10027, 140};
    case u'9':
        return {10023, 140};
    case u'\'':
        return {101, kByPicture};
    case u',':
        return {103, kByPicture};
    case u';':
        return {104, kByPicture};
    case u':':
        return {102, kByPicture};
    case u'[':
        return {105, 90};
    case u']':
        return {106, 90};
    default:
        return {};
    }
}

QImage loadGlyph(int picture) {
    // The resources are registered once, on the first call, through the initializer of this local
    // static.
    static const bool registered = (initGlyphResources(), true);
    Q_UNUSED(registered);
    // Zero and negative numbers, kNoGlyph and kByPicture among them, give a null image without
    // touching the resources.
    if (picture <= 0)
        return {};
    return QImage(QStringLiteral(":/glyphs/%1.png").arg(picture));
}

int himetricWidth(int pixels) {
    // pixels * 2540 / 96 rounded half away from zero, in whole numbers.
    const int64_t num = static_cast<int64_t>(pixels) * 2540;
    // The magnitude is rounded and the sign put back, so halves go away from zero: 10 pixels give
    // 25400, and (50800 + 96) / 192 = 265.
    const int64_t q = (2 * (num < 0 ? -num : num) + 96) / (2 * 96);
    return static_cast<int>(num < 0 ? -q : q);
}

int widthByPicture(int pixels) {
    // Halves go to even here: 10 pixels give 265 HIMETRIC, and 132.5 becomes 132 twips.
    return static_cast<int>(roundHalfEvenDiv(himetricWidth(pixels), 2));
}

} // namespace lexi::pron
