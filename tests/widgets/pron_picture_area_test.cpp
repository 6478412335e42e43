#include "drawing/pron_render.h"
#include "widgets/pron_picture_area.h"

#include <QApplication>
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

} // namespace

TEST_F(PronPictureAreaTest, ShowsAndKeepsWhatWasDrawn) {
    PronPictureArea area;
    area.resize(60, 22);
    EXPECT_TRUE(processPron("[5pl]", area));

    QImage expected(60, 22, QImage::Format_RGB32);
    processPron("[5pl]", expected);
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

    QImage expected(60, 22, QImage::Format_RGB32);
    processPron("Ab", expected, QColor(236, 233, 216));
    EXPECT_EQ(painted(area), expected);

    processPron("", area);
    const QImage cleared = painted(area);
    for (int y = 0; y < cleared.height(); ++y)
        for (int x = 0; x < cleared.width(); ++x)
            ASSERT_EQ(cleared.pixel(x, y), qRgb(236, 233, 216));
}
