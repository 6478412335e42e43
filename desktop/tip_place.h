// Where a tip goes when the place beside its assistant would cover the floating bar.
#pragma once

#include <QPoint>
#include <QRect>

namespace lexi {

// The tip's top-left (screen pixels): its place as given when that leaves the bar clear,
// otherwise the first of below the assistant, above the bar, below the bar, left or right of
// the bar that, kept inside area, covers neither the bar nor the assistant. An empty bar (none
// shown) changes nothing; where no place is clear the given one stays.
QPoint tipClearOfBar(const QRect& tip, const QRect& assistant, const QRect& bar, const QRect& area);

} // namespace lexi
