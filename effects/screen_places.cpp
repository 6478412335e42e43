/*
 * Picks screen areas and moves rectangles into them. A rectangle's own screen comes from Qt's
 * screen lookup, with the list of available geometries (primary first) as the fallback. Tip
 * placement converts to twips for the zoom tables and clamps the result back in pixels.
 */
#include "effects/screen_places.h"

#include "effects/zoom_tables.h"
#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace lexi::places {

QRect areaUnder(const QRect& r, const QList<QRect>& areas) {
    for (const QRect& a : areas)
        if (a.contains(r.center()))
            return a;
    // An empty list gives a null rectangle.
    return areas.isEmpty() ? QRect() : areas.first();
}

QRect clampInto(const QRect& r, const QRect& area) {
    if (area.isEmpty())
        return r;
    // Example: with an area 1920 wide from x 0, an r at x 1800 and 300 wide gives min(1800, 1620),
    // so left becomes 1620.
    const int left = std::max(area.left(), std::min(r.left(), area.right() + 1 - r.width()));
    const int top = std::max(area.top(), std::min(r.top(), area.bottom() + 1 - r.height()));
    return QRect(QPoint(left, top), r.size());
}

QList<QRect> screenAreas() {
    QList<QRect> areas;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary)
        areas << primary->availableGeometry();
    for (const QScreen* s : QGuiApplication::screens())
        if (s != primary)
            areas << s->availableGeometry();
    return areas;
}

QRect visibleDesktopFor(const QRect& r) {
    if (const QScreen* s = QGuiApplication::screenAt(r.center()))
        return s->availableGeometry();
    return areaUnder(r, screenAreas());
}

QPoint tipPlaceOn(const QRect& form, const QSize& tip, const QRect& area) {
    // The placement rule counts from the screen's left and top edges.
    const QPoint at =
        zoom::tipPlace({twips(form.left() - area.left()), twips(form.top() - area.top()),
                        twips(form.width()), twips(form.height())},
                       QSize(twips(tip.width()), twips(tip.height())), twips(area.width()));
    const QRect placed(QPoint(px(at.x()) + area.left(), px(at.y()) + area.top()), tip);
    // tipPlace bounds only the left edge against the screen width, so the clamp is what keeps the
    // bottom inside too.
    return clampInto(placed, area).topLeft();
}

} // namespace lexi::places
