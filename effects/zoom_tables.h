// The step tables of the window effects: where an animation starts or ends on the screen, the
// rectangles of the growing-rectangles effect, where a tip goes beside its window, and the line
// the notification area is narrowed to. Pure functions, so they are tested on their own.
#pragma once

#include <QPoint>
#include <QSize>
#include <cstdint>
#include <optional>

namespace lexi::zoom {

// A screen rectangle as the platform reports it: right and bottom lie just outside.
struct WinRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const WinRect&, const WinRect&) = default;
};

// ScreenPosition codes 0-9, 12, 13 and the rest: the point of the start rectangle (the desktop's
// for 0-9, the cursor as its top-left for 12, the active window's for 13). Codes 10 and 11 (the
// notification area) are not points of this table and give the desktop's top-left too.
QPoint screenPoint(int32_t code, const WinRect& start);

// One rectangle of the growth pattern: its two corners as drawn, not normalised.
struct Corners {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    friend bool operator==(const Corners&, const Corners&) = default;
};

// Step i of n (1-based) of ZoomEffect over the form's rectangle; none for -1, for codes outside
// the table and for n < 1.
std::optional<Corners> growthStep(int32_t effect, const WinRect& form, int i, int n);

// Where the tip window goes beside form F (twips: left, top, width, height), given the tip's
// size and the screen's width, both in twips. Returns the tip's left and top.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};
QPoint tipPlace(const TwipsRect& form, const QSize& tip, int screenWidth);

// The notification area narrowed to a vertical line one pixel wide at its centre.
WinRect trayLine(const WinRect& tray);

} // namespace lexi::zoom
