#include "effects/zoom_tables.h"

#include <gtest/gtest.h>

using lexi::zoom::Corners;
using lexi::zoom::WinRect;

TEST(ZoomTables, ScreenPositionsOfTheDesktopCursorAndActiveWindow) {
    const WinRect desk{0, 0, 1280, 800};
    const struct {
        int code;
        QPoint point;
    } cases[] = {{0, {0, 0}},      {1, {640, 0}},    {2, {1279, 0}}, {3, {0, 400}},
                 {4, {640, 400}},  {5, {1279, 400}}, {6, {0, 799}},  {7, {640, 799}},
                 {8, {1279, 799}}, {9, {640, 400}},  {10, {0, 0}},   {11, {0, 0}},
                 {-1, {0, 0}},     {14, {0, 0}},     {1000, {0, 0}}};
    for (const auto& c : cases)
        EXPECT_EQ(lexi::zoom::screenPoint(c.code, desk), c.point) << c.code;
    // 12: the cursor as the start rectangle's top-left; 13: the active window's top-left.
    EXPECT_EQ(lexi::zoom::screenPoint(12, {300, 200, 300, 200}), QPoint(300, 200));
    EXPECT_EQ(lexi::zoom::screenPoint(13, {50, 60, 450, 360}), QPoint(50, 60));
    // Halves go to the even neighbour.
    EXPECT_EQ(lexi::zoom::screenPoint(1, {0, 0, 1281, 800}).x(), 640);
    EXPECT_EQ(lexi::zoom::screenPoint(1, {0, 0, 1283, 800}).x(), 642);
    EXPECT_EQ(lexi::zoom::screenPoint(3, {0, 0, 800, 601}).y(), 300);
}

TEST(ZoomTables, GrowthPatternsAtAQuarterAndAtTheEnd) {
    // W = 200, H = 60; a quarter: rw = 50, rh = 15, yc = R(222.5) = 222, xc = 175.
    const WinRect f{100, 200, 300, 260};
    const Corners quarter[] = {{100, 222, 300, 237}, {100, 200, 150, 260}, {300, 200, 250, 260},
                               {300, 200, 250, 215}, {300, 222, 250, 237}, {100, 222, 150, 237},
                               {100, 200, 150, 215}, {175, 222, 225, 237}, {100, 200, 300, 215},
                               {100, 238, 300, 245}};
    for (int code = 0; code <= 9; ++code) {
        const auto c = lexi::zoom::growthStep(code, f, 1, 4);
        ASSERT_TRUE(c.has_value()) << code;
        EXPECT_EQ(*c, quarter[code]) << code;
    }
    // The last step covers the whole rectangle.
    EXPECT_EQ(*lexi::zoom::growthStep(7, f, 4, 4), (Corners{100, 200, 300, 260}));
    EXPECT_EQ(*lexi::zoom::growthStep(0, f, 4, 4), (Corners{100, 200, 300, 260}));
    // 9's band: starts over the lower half and ends with the top edge at the bottom.
    EXPECT_EQ(*lexi::zoom::growthStep(9, f, 4, 4), (Corners{100, 260, 300, 200}));
    // rh = R(2.5) = 2 (halves to even).
    EXPECT_EQ(lexi::zoom::growthStep(6, {0, 0, 10, 5}, 1, 2)->y2, 2);
    // No rectangles: -1, codes outside the table, no steps.
    EXPECT_FALSE(lexi::zoom::growthStep(-1, f, 1, 4));
    EXPECT_FALSE(lexi::zoom::growthStep(10, f, 1, 4));
    EXPECT_FALSE(lexi::zoom::growthStep(7, f, 1, 0));
}

TEST(ZoomTables, TipPlacementBesideItsWindow) {
    const QSize tip(4320, 1725);
    const int S = 19200; // 1280 pixels
    const struct {
        const char* what;
        lexi::zoom::TwipsRect form;
        int screen;
        QPoint at;
    } cases[] = {
        {"low on the screen: above it, 100 right", {3000, 6000, 570, 600}, S, {3100, 4075}},
        {"near the top, left half: top 0, to its right", {3000, 300, 570, 600}, S, {3580, 0}},
        {"near the top, right half: to its left", {15000, 300, 570, 600}, S, {10670, 0}},
        {"past the right edge: pulled in", {18000, 6000, 570, 600}, S, {14880, 4075}},
        {"pushed off the left edge: lands at 0", {4000, 0, 570, 600}, 8000, {0, 0}},
        {"beside it still too wide: to its left by 200", {200, 0, 570, 600}, 5000, {-4320, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lexi::zoom::tipPlace(c.form, tip, c.screen), c.at) << c.what;
}

TEST(ZoomTables, TrayNarrowedToACentreLine) {
    EXPECT_EQ(lexi::zoom::trayLine({1000, 770, 1200, 800}), (WinRect{1100, 770, 1101, 800}));
    // 1200 - 100.5 = 1099.5 goes to the even 1100.
    EXPECT_EQ(lexi::zoom::trayLine({999, 770, 1200, 800}).left, 1100);
    // No notification area: the top-left corner.
    EXPECT_EQ(lexi::zoom::trayLine({}), (WinRect{0, 0, 1, 0}));
}
