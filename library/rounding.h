// Rounding to the nearest integer, halves to even: how record counts come from file lengths.
#pragma once

#include <cmath>
#include <cstdint>

namespace lexi {

// num / den rounded, halves to even, computed exactly (den > 0).
constexpr int64_t roundHalfEvenDiv(int64_t num, int64_t den) {
    int64_t q = num / den;
    int64_t r = num % den;
    if (r < 0) { // floor division
        r += den;
        --q;
    }
    if (2 * r > den || (2 * r == den && (q % 2 != 0)))
        ++q;
    return q;
}

inline int64_t roundHalfEven(double value) {
    return static_cast<int64_t>(std::nearbyint(value));
}

// The record count of a file: its length divided by the record size, rounded.
constexpr int64_t recordCount(int64_t fileLength, int64_t recordSize) {
    return roundHalfEvenDiv(fileLength, recordSize);
}

} // namespace lexi
