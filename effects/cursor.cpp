/*
 * Reads and moves the pointer through QCursor, hides it through one display count shared by the
 * whole program, and confines it with an event filter on the application that puts a stray move
 * back inside a rectangle. The count maps onto a single pushed blank override cursor. Every
 * cCursor shares the count and the one filter. The filter exists only once a QCoreApplication
 * does, and ClipTo stores in it the rectangle that clipRectFor works out.
 */
#include "effects/cursor.h"

#include "library/rounding.h"
#include "platform/twips.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// The program's pointer display count, as the system keeps one: hidden while below 0.
int& showCount() {
    static int count = 0;
    return count;
}
bool& hiddenApplied() {
    static bool hidden = false;
    return hidden;
}

// Pushes or pops the override cursor only when the count crosses below 0 or comes back, so each
// blank cursor set is matched by one restore: counts -1 then -2 push once, and only the climb from
// -1 back to 0 pops.
void applyShowCount() {
    const bool hide = showCount() < 0;
    if (hide == hiddenApplied())
        return;
    hiddenApplied() = hide;
    if (hide)
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

// No portable pointer confinement: while the pointer moves over our own windows it is put back
// inside the rectangle.
class PointerClip : public QObject {
public:
    QRect rect;

protected:
    // Installed on the application, so it sees mouse moves for every widget of the program.
    // Returning true swallows a move that left the rectangle, after setting the pointer to the
    // nearest point inside: x 250 against a right() of 199 goes to 199.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseMove && !rect.isNull()) {
            const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            if (!rect.contains(at)) {
                QCursor::setPos(std::clamp(at.x(), rect.left(), rect.right()),
                                std::clamp(at.y(), rect.top(), rect.bottom()));
                return true;
            }
        }
        return false;
    }
};

PointerClip* pointerClip() {
    static PointerClip* clip = nullptr;
    // Made lazily, and only once an application object exists (null before that). It is parented
    // to the application, so it is destroyed with it.
    if (!clip && QCoreApplication::instance()) {
        clip = new PointerClip;
        clip->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(clip);
    }
    return clip;
}

// Windows rectangles end outside their last pixel.
QRect fromEdges(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

int32_t cCursor::x() const {
    return QCursor::pos().x();
}

void cCursor::setX(int32_t value) {
    QCursor::setPos(value, QCursor::pos().y());
}

int32_t cCursor::y() const {
    return QCursor::pos().y();
}

void cCursor::setY(int32_t value) {
    QCursor::setPos(QCursor::pos().x(), value);
}

void cCursor::setVisible(bool value) {
    visible_ = value;
    // Changes the count on every call, even when value repeats the last one.
    showCount() += value ? 1 : -1;
    applyShowCount();
}

int cCursor::displayCount() {
    return showCount();
}

void cCursor::SnapTo(QWidget* ctl) {
    if (!ctl)
        return;
    const QPoint origin = ctl->mapToGlobal(QPoint(0, 0));
    // Width and height in twips, halved in pixels at 15 twips to the pixel.
    const int64_t width = lexi::roundHalfEven(lexi::twips(ctl->width()));
    const int64_t height = lexi::roundHalfEven(lexi::twips(ctl->height()));
    // Example: a control 200 pixels wide is 3000 twips, and 3000 / 30 puts the pointer 100 pixels
    // right of its left edge.
    QCursor::setPos(origin.x() + static_cast<int>(width / 30),
                    origin.y() + static_cast<int>(height / 30));
}

QRect cCursor::clipRectFor(QWidget* ToCtl) {
    if (!ToCtl) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QSize size = screen ? screen->geometry().size() : QSize();
        return fromEdges(0, 0, size.width(), size.height());
    }
    if (ToCtl->isWindow()) {
        const QRect frame = ToCtl->frameGeometry();
        return fromEdges(frame.left(), frame.top(), frame.left() + frame.width(),
                         frame.top() + frame.height());
    }
    // The control's client area, its size taken in pixels.
    const QPoint topLeft = ToCtl->mapToGlobal(QPoint(0, 0));
    // The point just past the last pixel, matching fromEdges: a control at (100, 50) sized 200 by
    // 30 gives edges 100, 50, 300, 80, and so QRect(100, 50, 200, 30).
    const QPoint bottomRight = ToCtl->mapToGlobal(QPoint(ToCtl->width(), ToCtl->height()));
    return fromEdges(topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y());
}

QRect cCursor::ClipTo(QWidget* ToCtl) {
    const QRect rect = clipRectFor(ToCtl);
    // Before the application exists nothing is confined, but the rectangle is still returned.
    if (PointerClip* clip = pointerClip())
        clip->rect = rect;
    return rect;
}

QRect cCursor::clipRect() {
    PointerClip* clip = pointerClip();
    return clip ? clip->rect : QRect();
}
