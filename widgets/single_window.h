// Windows are single instances: loaded on first use, unloaded explicitly, and a window loaded
// again starts from its design state.
#pragma once

#include <QPointer>

namespace lexi {

template <class Window> class SingleWindow {
public:
    static Window* load() {
        if (!slot())
            slot() = new Window;
        return slot();
    }
    // The loaded window, or null.
    static Window* loaded() { return slot(); }
    // Safe from the window's own handlers: it is hidden now and deleted once they return. A
    // window with an unloading() member hears of it first.
    static void unload() {
        if (Window* w = slot()) {
            slot() = nullptr;
            if constexpr (requires { w->unloading(); })
                w->unloading();
            w->hide();
            w->deleteLater();
        }
    }

private:
    static QPointer<Window>& slot() {
        static QPointer<Window> window;
        return window;
    }
};

} // namespace lexi
