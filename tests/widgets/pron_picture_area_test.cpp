#include "drawing/pron_glyphs.h"
#include "drawing/pron_render.h"
#include "widgets/pron_picture_area.h"

#include <QApplication>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

class PronPictureAreaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "study_tests";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance())
            new QApplication(argc, argv);
    }
};

QImage painted(PronPictureArea& area) {
    return area.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// What the area must show, put together here from the glyph pictures and their places worked
// out by hand (15 twips a pixel, glyphs from 30 twips down to 80 twips short of the box's
// height), not through the drawing code under test.
QImage byHand(QSize size, const QColor& background, const QList<std::pair<int, QRect>>& glyphs) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const auto& [picture, rect] : glyphs)
        painter.drawImage(rect, lexi::pron::loadGlyph(picture));
    return image;
}

} // namespace

TEST_F(PronPictureAreaTest, ShowsAndKeepsWhatWasDrawn) {
    PronPictureArea area;
    area.resize(60, 22);
    processPron("[5pl]", area);

    // 22 pixels: glyphs 330 - 80 = 250 twips high from row 2 (30 twips) to row 18 (280 twips
    // is 18.67 pixels); "[", "5", "p", "l", "]" are 90, 160, 140, 110, 90 twips wide, so their
    // edges fall at 0, 90, 250, 390, 500, 590 twips: pixels 0, 6, 17, 26, 33, 39.
    const QImage expected = byHand(QSize(60, 22), Qt::white,
                                   {{105, QRect(0, 2, 6, 17)},
                                    {10004, QRect(6, 2, 11, 17)},
                                    {10013, QRect(17, 2, 9, 17)},
                                    {10036, QRect(26, 2, 7, 17)},
                                    {106, QRect(33, 2, 6, 17)}});
    EXPECT_EQ(area.canvas(), expected);
    EXPECT_EQ(painted(area), expected);

    // Growing keeps the drawing and shows the background in the new room.
    area.resize(80, 30);
    const QImage grown = painted(area);
    EXPECT_EQ(grown.copy(0, 0, 60, 22), expected);
    EXPECT_EQ(grown.pixel(79, 29), qRgb(255, 255, 255));
    EXPECT_EQ(grown.pixel(70, 5), qRgb(255, 255, 255));
}

TEST_F(PronPictureAreaTest, ShowsOnlyTheLastTranscription) {
    PronPictureArea area;
    area.setBackground(QColor(236, 233, 216));
    area.resize(60, 22);
    processPron("[d62d6]", area);
    processPron("Ab", area);

    // "A" has no glyph; "b" is 120 twips wide: pixels 0 to 7.
    const QImage expected =
        byHand(QSize(60, 22), QColor(236, 233, 216), {{10014, QRect(0, 2, 8, 17)}});
    EXPECT_EQ(painted(area), expected);

    processPron("", area);
    const QImage cleared = painted(area);
    for (int y = 0; y < cleared.height(); ++y)
        for (int x = 0; x < cleared.width(); ++x)
            ASSERT_EQ(cleared.pixel(x, y), qRgb(236, 233, 216));
}
