/*
 * Picks where a tip window goes so that it leaves the floating bar clear, trying a fixed list of
 * places around the assistant and the bar in order.
 */
#include "desktop/tip_place.h"

#include "effects/screen_places.h"
#include "platform/twips.h"

namespace lexi {

QPoint tipClearOfBar(const QRect& tip, const QRect& assistant, const QRect& bar,
                     const QRect& area) {
    if (bar.isEmpty() || !tip.intersects(bar))
        return tip.topLeft();
    // The gap the placement rule leaves between a tip and its assistant.
    const int gap = px(200);
    const QPoint candidates[] = {
        {tip.x(), assistant.bottom() + 1 + gap}, // below the assistant
        {tip.x(), bar.top() - gap - tip.height()}, {tip.x(), bar.bottom() + 1 + gap},
        {bar.left() - gap - tip.width(), tip.y()}, {bar.right() + 1 + gap, tip.y()},
    };
    for (const QPoint& at : candidates) {
        // Each candidate is clamped into the area before the overlap test, so the test judges
        // where the tip would really land.
        const QRect placed = places::clampInto(QRect(at, tip.size()), area);
        if (!placed.intersects(bar) && !placed.intersects(assistant))
            return placed.topLeft();
    }
    return tip.topLeft();
}

} // namespace lexi
