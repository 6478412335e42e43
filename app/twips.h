// Window positions and sizes are designed in twips; the screen has 15 twips a pixel.
#pragma once

#include "library/rounding.h"

namespace lexi {

constexpr int kTwipsPerPixel = 15;

// Rounded to the nearest pixel, halves to even.
constexpr int twipsToPixels(int twips) {
    return static_cast<int>(roundHalfEvenDiv(twips, kTwipsPerPixel));
}

constexpr int pixelsToTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

} // namespace lexi
