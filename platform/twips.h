// Design positions and sizes are kept in twips; the screen has 15 twips to the pixel.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cmath>

namespace lexi {

inline constexpr int kTwipsPerPixel = 15;

// Rounded to the nearest pixel (15 is odd, so no value lies half-way).
constexpr int px(int twips) {
    return (twips + (twips >= 0 ? kTwipsPerPixel / 2 : -kTwipsPerPixel / 2)) / kTwipsPerPixel;
}
constexpr int twips(int pixels) {
    return pixels * kTwipsPerPixel;
}
inline QRect pxRect(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
}
inline QSize pxSize(int width, int height) {
    return QSize(px(width), px(height));
}

} // namespace lexi
