#include "drawing/pron_glyphs.h"
#include "drawing/pron_render.h"
#include "tests/support/trace_log.h"

#include <gtest/gtest.h>

using lexi::pron::GlyphPlacement;

namespace {

std::string show(const QList<GlyphPlacement>& glyphs) {
    std::string s;
    for (const GlyphPlacement& g : glyphs)
        s += "(" + std::to_string(g.picture) + " " + std::to_string(g.leftTwips) + " " +
             std::to_string(g.widthTwips) + ")";
    return s;
}

bool isInk(QRgb pixel) {
    return qGray(pixel) < 128;
}

// The pixels of the box that differ from white, outside the given rectangles.
int strayPixels(const QImage& box, const QList<QRect>& allowed) {
    int stray = 0;
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x) {
            if (box.pixel(x, y) == qRgb(255, 255, 255))
                continue;
            bool inside = false;
            for (const QRect& r : allowed)
                inside = inside || r.contains(x, y);
            stray += inside ? 0 : 1;
        }
    return stray;
}

} // namespace

TEST(PronLayout, WalksTheTranscriptionCode) {
    const struct {
        QString text;
        QList<GlyphPlacement> glyphs;
    } cases[] = {
        {"[5pl]",
         {{105, 0, 90}, {10004, 90, 160}, {10013, 250, 140}, {10036, 390, 110}, {106, 500, 90}}},
        {"d6", {{10044, 0, 190}}}, // dʒ once: the pair's glyph takes the d's place
        {"[d62st]",
         {{105, 0, 90},
          {10044, 90, 190},
          {10010, 280, 159},
          {10024, 439, 130},
          {10015, 569, 90},
          {106, 659, 90}}}, // just
        {"6", {{10008, 0, 140}}},
        {"66", {{10008, 0, 140}, {10008, 140, 140}}},  // only the d glyph makes a pair
        {"d 6", {{10016, 0, 120}, {10008, 120, 140}}}, // a space between breaks the pair
        {"D6", {{10008, 0, 140}}},                     // capitals draw nothing
        {"d66", {{10044, 0, 190}, {10008, 190, 140}}},
        {"d62d6", {{10044, 0, 190}, {10010, 190, 159}, {10044, 349, 190}}}, // judge
        {"5d6", {{10004, 0, 160}, {10044, 160, 190}}},
        {"coq", {}},
        {"Ab", {{10014, 0, 120}}},
        {"", {}},
        {"a1", {{10009, 0, 200}, {10009, 200, 130}}},
        {"'2:,;", {{101, 0, 66}, {10010, 66, 159}, {102, 225, 53}, {103, 278, 80}, {104, 358, 53}}},
        {"i4xyj", {{10002, 0, 60}, {10032, 60, 130}, {10040, 190, 130}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lexi::pron::layoutPron(c.text), c.glyphs)
            << c.text.toStdString() << " gave " << show(lexi::pron::layoutPron(c.text));
}

TEST(PronLayout, WidthByPictureRoundsHimetricThenHalves) {
    const struct {
        int pixels, himetric, twips;
    } cases[] = {
        {4, 106, 53},   // 105.83
        {5, 132, 66},   // 132.29
        {6, 159, 80},   // 158.75, then 79.5 goes to the even 80
        {12, 318, 159}, // 317.5 goes away from zero
        {7, 185, 92},   // 185.21, then 92.5 goes to the even 92
        {36, 953, 476}, // 952.5 goes away from zero, then 476.5 to the even 476
        {0, 0, 0},      {96, 2540, 1270}, {18, 476, 238}, // 476.25
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lexi::pron::himetricWidth(c.pixels), c.himetric) << c.pixels;
        EXPECT_EQ(lexi::pron::widthByPicture(c.pixels), c.twips) << c.pixels;
    }
}

TEST(PronGlyphs, EveryPictureIsSeventeenPixelsHighWithItsWidthBlackOnWhite) {
    const std::pair<int, int> widths[] = {
        {10002, 4},  {10003, 9},  {10004, 15}, {10006, 10}, {10008, 10}, {10009, 13}, {10010, 12},
        {10012, 9},  {10013, 10}, {10014, 9},  {10015, 7},  {10016, 9},  {10017, 10}, {10018, 10},
        {10019, 8},  {10020, 11}, {10021, 15}, {10022, 9},  {10023, 10}, {10024, 9},  {10025, 9},
        {10026, 10}, {10027, 11}, {10032, 19}, {10036, 6},  {10037, 8},  {10038, 9},  {10039, 16},
        {10040, 7},  {10041, 10}, {10044, 17}, {101, 5},    {102, 4},    {103, 6},    {104, 4},
        {105, 6},    {106, 6}};
    for (const auto& [picture, width] : widths) {
        const QImage img = lexi::pron::loadGlyph(picture);
        ASSERT_FALSE(img.isNull()) << picture;
        EXPECT_EQ(img.size(), QSize(width, 17)) << picture;
        EXPECT_LE(img.colorCount(), 16) << picture;
        int ink = 0, white = 0, tinted = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb p = img.pixel(x, y);
                ink += qGray(p) < 64 ? 1 : 0;
                white += p == qRgb(255, 255, 255) ? 1 : 0;
                tinted += qRed(p) != qGreen(p) || qGreen(p) != qBlue(p) ? 1 : 0;
            }
        EXPECT_GE(ink, 2) << picture;
        EXPECT_GT(white, img.width() * img.height() / 3) << picture;
        EXPECT_EQ(tinted, 0) << picture;
    }
    EXPECT_TRUE(lexi::pron::loadGlyph(10001).isNull());
    EXPECT_TRUE(lexi::pron::loadGlyph(0).isNull());
}

TEST(ProcessPron, PaintsEachGlyphInItsPlaceAtItsOwnSize) {
    // 22 pixels = 330 twips: the glyphs are 250 twips (17 pixels) high from 30 twips down.
    QImage box(60, 22, QImage::Format_RGB32);
    box.fill(Qt::red);
    processPron("[5pl]", box);

    const QList<QRect> expected = {QRect(0, 2, 6, 17), QRect(6, 2, 11, 17), QRect(17, 2, 9, 17),
                                   QRect(26, 2, 7, 17), QRect(33, 2, 6, 17)};
    QList<QRect> rects;
    for (const GlyphPlacement& g : lexi::pron::layoutPron("[5pl]"))
        rects << lexi::pron::glyphRect(g, box.height());
    EXPECT_EQ(rects, expected);

    EXPECT_EQ(strayPixels(box, rects), 0); // the red is cleared, nothing outside the glyphs
    for (const QRect& r : rects) {
        int ink = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                ink += isInk(box.pixel(x, y)) ? 1 : 0;
        EXPECT_GT(ink, 3) << r.x();
    }
    // The brackets' boxes have their pictures' own size: pixel for pixel the same.
    EXPECT_EQ(box.copy(rects[0]), lexi::pron::loadGlyph(105).convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(box.copy(rects[4]), lexi::pron::loadGlyph(106).convertToFormat(QImage::Format_RGB32));
}

TEST(ProcessPron, ScalesGlyphsToTheBoxHeight) {
    // 40 pixels = 600 twips: glyphs 520 twips (34.67 pixels) high, rows 2 to 36.
    QImage box(20, 40, QImage::Format_RGB32);
    processPron("[", box);
    int top = -1, bottom = -1;
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            if (isInk(box.pixel(x, y))) {
                top = top < 0 ? y : top;
                bottom = y;
            }
    // The bracket's ink spans rows 2 to 14 of its 17-row picture.
    EXPECT_GE(top, 2 + 2 * 2 - 1);
    EXPECT_LE(top, 2 + 2 * 2 + 1);
    EXPECT_GE(bottom, 2 + 14 * 2 - 1);
    EXPECT_LE(bottom, 36);
    EXPECT_EQ(strayPixels(box, {QRect(0, 2, 6, 35)}), 0);
}

TEST(ProcessPron, ClearsAndDrawsNothingWithoutGlyphs) {
    const QString texts[] = {"", "coq", "ABC xyq"};
    for (const QString& text : texts) {
        QImage box(40, 22, QImage::Format_RGB32);
        box.fill(Qt::black);
        processPron(text, box, QColor(10, 20, 30));
        for (int y = 0; y < box.height(); ++y)
            for (int x = 0; x < box.width(); ++x)
                ASSERT_EQ(box.pixel(x, y), qRgb(10, 20, 30)) << text.toStdString();
    }
}

TEST(ProcessPron, DrawsOnlyTheLetterThatHasAGlyph) {
    QImage box(40, 22, QImage::Format_RGB32);
    processPron("Ab", box);
    // b is 120 twips: pixels 0 to 7.
    EXPECT_EQ(strayPixels(box, {QRect(0, 2, 8, 17)}), 0);
    int ink = 0;
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < 8; ++x)
            ink += isInk(box.pixel(x, y)) ? 1 : 0;
    EXPECT_GT(ink, 10);
}

TEST(ProcessPron, BoxTooLowForGlyphsOnlyClears) {
    for (int height : {1, 5}) { // 75 twips and less leave no room under the 80-twip margin
        QImage box(30, height, QImage::Format_RGB32);
        box.fill(Qt::red);
        processPron("[5pl]", box);
        EXPECT_EQ(strayPixels(box, {}), 0) << height;
    }
    // No picture at all: nothing to draw into, and none is made.
    QImage none;
    processPron("[5pl]", none);
    EXPECT_TRUE(none.isNull());
}

TEST(ProcessPron, TracesEntryAndExit) {
    lexitest::TraceLog log;
    QImage box(40, 22, QImage::Format_RGB32);
    processPron("[5pl]", box);
    processPron("", box);
    EXPECT_EQ(log.lines(), QStringList({"processPron in [5pl]", "processPron out",
                                        "processPron in ", "processPron out"}));
}

namespace {
// The bounding box of the pixels that are not the background.
QRect inked(const QImage& image, QRgb background) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}
} // namespace

TEST(ProcessPron, AtDevicePixelRatioTwoTheGlyphsFillTheSameLogicalPlaceAtFullResolution) {
    QImage one(80, 22, QImage::Format_RGB32);
    processPron("[5pl]", one);
    QImage two(160, 44, QImage::Format_RGB32);
    two.setDevicePixelRatio(2);
    processPron("[5pl]", two);
    const QRect a = inked(one, qRgb(255, 255, 255));
    const QRect b = inked(two, qRgb(255, 255, 255));
    ASSERT_FALSE(a.isEmpty());
    // The same place in logical pixels (within the rounding of one device pixel)...
    EXPECT_NEAR(b.left() / 2.0, a.left(), 1.0);
    EXPECT_NEAR(b.top() / 2.0, a.top(), 1.0);
    EXPECT_NEAR((b.right() + 1) / 2.0, a.right() + 1, 1.0);
    EXPECT_NEAR((b.bottom() + 1) / 2.0, a.bottom() + 1, 1.0);
    // ...drawn with twice the pixels, not a doubled copy.
    const QImage doubled = one.scaled(160, 44).convertToFormat(QImage::Format_RGB32);
    QImage plain = two.convertToFormat(QImage::Format_RGB32);
    plain.setDevicePixelRatio(1);
    EXPECT_NE(plain, doubled);
}
