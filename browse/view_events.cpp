/*
 * Attaches small event filters to widgets. Each hook is a QObject child of the object it watches,
 * so it is deleted with it, and it runs a handler whose true return swallows the event.
 */
#include "browse/view_events.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace lexi {

namespace {

class EventHook : public QObject {
public:
    EventHook(QObject* owner, std::function<bool(QEvent*)> handle)
        : QObject(owner), handle_(std::move(handle)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A handled event stops here; any other goes on to the base filter, which lets it through.
        return handle_(event) || QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(QEvent*)> handle_;
};

} // namespace

void onKey(QWidget* widget, int key, std::function<void()> action) {
    widget->installEventFilter(new EventHook(widget, [key, action](QEvent* event) {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* press = static_cast<QKeyEvent*>(event);
        // Keypad keys still count because the keypad flag is masked off; with Shift, Ctrl or Alt
        // held the key passes through.
        if (press->key() != key || (press->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        action();
        return true;
    }));
}

void onRightClick(QAbstractItemView* view, std::function<void()> action) {
    QWidget* viewport = view->viewport();
    // Installed on the viewport, where the mouse events arrive; a release over empty space below
    // the rows is let through.
    viewport->installEventFilter(new EventHook(viewport, [view, action](QEvent* event) {
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        const auto* release = static_cast<QMouseEvent*>(event);
        if (release->button() != Qt::RightButton ||
            !view->indexAt(release->position().toPoint()).isValid())
            return false;
        action();
        return true;
    }));
}

} // namespace lexi
