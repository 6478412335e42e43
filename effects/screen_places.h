// Where the desktop windows may stand: the visible desktop of the screen a window is on, and
// places kept inside it, so a window never lands off screen (a stored place on an unplugged
// monitor, a tip beside an assistant near an edge).
#pragma once

#include <QList>
#include <QRect>

namespace lexi::places {

// The area (of `areas`, the primary screen's first) that holds the centre of r; the first when
// none does.
QRect areaUnder(const QRect& r, const QList<QRect>& areas);
// r moved, not resized, to lie inside area; a larger r keeps its top-left corner inside.
QRect clampInto(const QRect& r, const QRect& area);
// The available geometry of every screen, the primary screen's first.
QList<QRect> screenAreas();
// The visible desktop for a window at r: its screen's available area, or the primary's.
QRect visibleDesktopFor(const QRect& r);

// The tip's top-left beside form F (pixels), worked out on the screen area F stands on and
// kept inside it.
QPoint tipPlaceOn(const QRect& form, const QSize& tip, const QRect& area);

} // namespace lexi::places
