/*
 * Pure geometry for the window effects over rectangles whose right and bottom edges lie outside.
 * It gives fixed points of a start rectangle, growth-pattern steps, tip placement in twips and a
 * one-pixel tray line, with halves rounded through roundHalfEven.
 */
#include "effects/zoom_tables.h"

#include "library/rounding.h"

namespace lexi::zoom {

namespace {

int R(double v) {
    return static_cast<int>(roundHalfEven(v));
}

} // namespace

QPoint screenPoint(int32_t code, const WinRect& start) {
    const int w = start.right - start.left;
    const int h = start.bottom - start.top;
    const int midX = static_cast<int>(roundHalfEvenDiv(w, 2));
    const int midY = static_cast<int>(roundHalfEvenDiv(h, 2));
    // Points of codes 1-9 are counted from 0, not from start.left, while 12 and 13 give the
    // start's own corner. Right and bottom points use right - 1 and bottom - 1, since those edges
    // lie outside. Example: start 0, 0, 1920, 1080 with code 5 gives (1919, 540).
    switch (code) {
    case 1:
        return {midX, 0};
    case 2:
        return {start.right - 1, 0};
    case 3:
        return {0, midY};
    case 4:
    case 9:
        return {midX, midY};
    case 5:
        return {start.right - 1, midY};
    case 6:
        return {0, start.bottom - 1};
    case 7:
        return {midX, start.bottom - 1};
    case 8:
        return {start.right - 1, start.bottom - 1};
    case 12:
    case 13:
        return {start.left, start.top};
    default:
        return {0, 0};
    }
}

std::optional<Corners> growthStep(int32_t effect, const WinRect& form, int i, int n) {
    if (n < 1 || effect < 0 || effect > 9)
        return std::nullopt;
    const int X0 = form.left, Y0 = form.top, X1 = form.right, Y1 = form.bottom;
    const int W = X1 - X0, H = Y1 - Y0;
    // Example: a form from 10 to 90 (W 80) at step 1 of 4 gives f 0.25 and rw 20, and effect 7
    // centres it at xc = 10 + 30 = 40, with corners at 40 and 60.
    const double f = static_cast<double>(i) / n;
    const int rw = R(f * W);
    const int rh = R(f * H);
    const int yc = R(Y0 + (H - rh) / 2.0);
    const int xc = R(X0 + (W - rw) / 2.0);
    switch (effect) {
    case 0:
        return Corners{X0, yc, X0 + W, yc + rh};
    case 1:
        return Corners{X0, Y0, X0 + rw, Y0 + H};
    case 2:
        return Corners{X1, Y0, X1 - rw, Y0 + H};
    case 3:
        return Corners{X1, Y0, X1 - rw, Y0 + rh};
    case 4:
        return Corners{X1, yc, X1 - rw, yc + rh};
    case 5:
        return Corners{X0, yc, X0 + rw, yc + rh};
    case 6:
        return Corners{X0, Y0, X0 + rw, Y0 + rh};
    case 7:
        return Corners{xc, yc, xc + rw, yc + rh};
    case 8:
        return Corners{X0, Y0, X0 + W, Y0 + rh};
    default: // 9
        return Corners{X0, R(Y1 - (H - rh) / 2.0), X0 + W, Y1 - rh};
    }
}

QPoint tipPlace(const TwipsRect& f, const QSize& tip, int screenWidth) {
    const int tw = tip.width(), th = tip.height();
    // Example: form top 150 and tip height 500 give -550, which is raised to 0. Since 0 + 500
    // passes the form's top, the tip moves beside the form, to its right when the form's left lies
    // in the screen's left half.
    int top = f.top - th - 200;
    int left = f.left + 100;
    if (top < 0)
        top = 0;
    if (left + tw > screenWidth)
        left = screenWidth - tw;
    if (top + th > f.top) {
        if (screenWidth / 2.0 > f.left)
            left = f.left + f.width + 10;
        else
            left = f.left - tw - 10;
    }
    if (left < 0)
        left = 0;
    if (left + tw > screenWidth)
        left = f.left - tw - 200;
    return {left, top};
}

WinRect trayLine(const WinRect& tray) {
    WinRect line = tray;
    // Example: a tray from 100 to 300 gives left 200 and right 201.
    line.left = R(tray.right - (tray.right - tray.left) / 2.0);
    line.right = line.left + 1;
    return line;
}

} // namespace lexi::zoom
