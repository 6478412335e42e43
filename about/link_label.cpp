/*
 * A QLabel that emits clicked on a left-button release inside itself and can show a pointing
 * cursor once the mouse moves over it.
 */
#include "about/link_label.h"

#include <QMouseEvent>

namespace lexi {

void LinkLabel::setCursorOnMove(bool on) {
    setMouseTracking(on);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A press dragged off the label and released outside emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void LinkLabel::mouseMoveEvent(QMouseEvent* event) {
    if (hasMouseTracking())
        setCursor(Qt::PointingHandCursor);
    QLabel::mouseMoveEvent(event);
}

} // namespace lexi
