// The current place in the word grid, shared by the study window and the desktop displays.
#pragma once

#include <cstdint>

namespace lexi {

struct WordPosition {
    int32_t lIndex = 0;  // word number of the current row; <= 0 means no word
    int32_t lRow = 0;    // current grid row 1..n; 0 = no current word
    int32_t lRows = 0;   // number of word rows, set by FirstWord
    int32_t lEindex = 0; // English word number of the current row
};

extern WordPosition CurPos;
// The row that was current before the last move; 0 = none.
extern int32_t LastRow;

} // namespace lexi
