// Places kept on the visible desktop, and the tip beside its window on that window's monitor.
#include "effects/screen_places.h"

#include <gtest/gtest.h>

using lexi::places::areaUnder;
using lexi::places::clampInto;
using lexi::places::tipPlaceOn;

namespace {
// A 1280 x 800 primary monitor with a 1920 x 1080 one to its right.
const QRect kPrimary(0, 0, 1280, 800);
const QRect kRight(1280, 0, 1920, 1080);
} // namespace

TEST(ScreenPlaces, AWindowBelongsToTheMonitorUnderItsCentre) {
    const QList<QRect> areas{kPrimary, kRight};
    EXPECT_EQ(areaUnder(QRect(100, 100, 38, 40), areas), kPrimary);
    EXPECT_EQ(areaUnder(QRect(2000, 500, 38, 40), areas), kRight);
    // Half on each: the centre decides.
    EXPECT_EQ(areaUnder(QRect(1270, 10, 38, 40), areas), kRight);
    // On a monitor that is gone: the primary.
    EXPECT_EQ(areaUnder(QRect(5000, 500, 38, 40), areas), kPrimary);
    EXPECT_EQ(areaUnder(QRect(-900, -900, 38, 40), areas), kPrimary);
}

TEST(ScreenPlaces, PlacesAreKeptInsideTheArea) {
    struct Case {
        QRect r, area, expected;
    };
    const Case cases[] = {
        {{100, 100, 38, 40}, kPrimary, {100, 100, 38, 40}},   // inside: unchanged
        {{5000, 500, 38, 40}, kPrimary, {1242, 500, 38, 40}}, // off the right edge
        {{-20, -200, 38, 40}, kPrimary, {0, 0, 38, 40}},      // off the top-left
        {{600, 790, 38, 40}, kPrimary, {600, 760, 38, 40}},   // half below the bottom
        {{3300, 1100, 38, 40}, kRight, {3162, 1040, 38, 40}}, // on the second monitor
        {{-50, 10, 1500, 40}, kPrimary, {0, 10, 1500, 40}},   // wider than the area
    };
    for (const Case& c : cases)
        EXPECT_EQ(clampInto(c.r, c.area), c.expected) << c.r.x() << "," << c.r.y();
}

TEST(ScreenPlaces, TheTipGoesBesideItsWindowOnThatWindowsMonitor) {
    const QSize tip(288, 115);
    // The assistant on the right-hand monitor: the tip above it, at that monitor's right edge
    // (worked in twips from the monitor's corner: top 4500 - 1725 - 200 = 2575, left clamped
    // to 28800 - 4320 = 24480), not at the primary monitor's edge.
    EXPECT_EQ(tipPlaceOn(QRect(3100, 300, 38, 40), tip, kRight), QPoint(1280 + 1632, 172));
    // Near the top of the second monitor, left half: beside it, to the right.
    EXPECT_EQ(tipPlaceOn(QRect(1400, 0, 38, 40), tip, kRight), QPoint(1400 + 38 + 1, 0));
    // On the primary, as before.
    EXPECT_EQ(tipPlaceOn(QRect(1218, 266, 38, 40), tip, kPrimary), QPoint(992, 138));
    // A monitor above the primary: the tip stays on it rather than going to y = 0.
    const QRect above(0, -1024, 1280, 1024);
    EXPECT_EQ(tipPlaceOn(QRect(100, -700, 38, 40), tip, above).y(), -700 - 115 - 13);
}
