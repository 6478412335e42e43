/*
 * Runs four window helpers through Qt's own event handling. PumpMessages runs the events waiting
 * in the queue and does not run them again when called from inside itself. MakeTopmost sets the
 * stays-on-top hint without moving a shown window or replacing its native window.
 * installCaptionDrag lets a left-button drag on a child area move its top-level window.
 * installFontSubstitutions maps Windows font names onto installed families. Events are queued with
 * post and mouse input is delivered at once with sendMouse, so each test can check its result
 * right after the call.
 */
#include "widgets/window_helpers.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// The queued connection only places f in the event queue, so it runs at the next event processing,
// such as a PumpMessages call, and never inside post itself.
void post(std::function<void()> f) {
    QMetaObject::invokeMethod(qApp, std::move(f), Qt::QueuedConnection);
}

void sendMouse(QWidget* w, QEvent::Type type, QPoint global, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    // The local position is derived from the global point, so the handler sees both consistently;
    // sendEvent delivers synchronously, so the handler has run when sendMouse returns.
    QMouseEvent e(type, w->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST(PumpMessages, RunsWaitingEventsOnceAndANestedCallReturnsAtOnce) {
    // secondSeenByNested starts true, so the EXPECT_FALSE below also fails if the first event
    // never ran at all.
    bool first = false, second = false, secondSeenByNested = true;
    // If the nested PumpMessages ran the waiting events, second would already be true when it
    // returns; secondSeenByNested staying false shows the nested call returned at once.
    post([&] {
        first = true;
        lexi::PumpMessages();
        secondSeenByNested = second;
    });
    post([&] { second = true; });
    lexi::PumpMessages();
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    EXPECT_FALSE(secondSeenByNested);

    // The flag is cleared again: the next call works.
    bool third = false;
    post([&] { third = true; });
    lexi::PumpMessages();
    EXPECT_TRUE(third);
}

TEST(MakeTopmost, AShownWindowStaysWhereItIsAndKeepsItsNativeWindow) {
    QWidget w;
    w.setGeometry(100, 120, 200, 80);
    w.show();
    QWindow* before = w.windowHandle();
    const QRect geometry = w.geometry();

    lexi::MakeTopmost(&w);

    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowHandle(), before);
    EXPECT_EQ(w.geometry(), geometry);
    // The hint has to reach both the native window and the widget's own flags, and the window is
    // also marked to be shown without taking activation.
    EXPECT_TRUE(w.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(w.testAttribute(Qt::WA_ShowWithoutActivating));
}

// Before the first show there is no native window, so the hint must be kept on the widget and
// reach the native window that show() creates.
TEST(MakeTopmost, AWindowNotYetShownGetsTheFlagForItsFirstShow) {
    QWidget w;
    lexi::MakeTopmost(&w);
    EXPECT_FALSE(w.isVisible());
    w.show();
    EXPECT_TRUE(w.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
}

TEST(CaptionDrag, LeftButtonDragMovesTheWindowOfTheArea) {
    QWidget window;
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.setGeometry(50, 60, 300, 200);
    auto* bar = new QWidget(&window);
    bar->setGeometry(0, 0, 300, 20);
    lexi::installCaptionDrag(bar);
    window.show();

    const QPoint press = bar->mapToGlobal(QPoint(10, 10));
    sendMouse(bar, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    sendMouse(bar, QEvent::MouseMove, press + QPoint(30, 25), Qt::NoButton, Qt::LeftButton);
    sendMouse(bar, QEvent::MouseMove, press + QPoint(40, -5), Qt::NoButton, Qt::LeftButton);
    sendMouse(bar, QEvent::MouseButtonRelease, press + QPoint(40, -5), Qt::LeftButton,
              Qt::NoButton);
    // The window follows the pointer's offset from the press, not the sum of the moves: (50, 60)
    // plus the last offset (40, -5) gives (90, 55), and the earlier move to (30, 25) leaves no
    // trace.
    EXPECT_EQ(window.pos(), QPoint(90, 55));

    // After the release, and with the right button, moves do nothing.
    sendMouse(bar, QEvent::MouseMove, press + QPoint(100, 100), Qt::NoButton, Qt::LeftButton);
    sendMouse(bar, QEvent::MouseButtonPress, press, Qt::RightButton, Qt::RightButton);
    sendMouse(bar, QEvent::MouseMove, press + QPoint(7, 7), Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(window.pos(), QPoint(90, 55));
}

TEST(FontSubstitutions, WindowsFontNamesResolveToInstalledFonts) {
    lexi::installFontSubstitutions();
    EXPECT_TRUE(QFont::substitutes("宋体").contains("Noto Serif CJK SC", Qt::CaseInsensitive));
    EXPECT_TRUE(QFont::substitutes("MS Sans Serif").contains("DejaVu Sans", Qt::CaseInsensitive));
    // The substitution lists are checked on every machine; whether a family actually resolves
    // depends on the installed fonts, so only that part is skipped when either family is absent.
    const QStringList families = QFontDatabase::families();
    if (!families.contains("Noto Serif CJK SC") || !families.contains("DejaVu Sans"))
        GTEST_SKIP() << "the set-up's fonts are not installed here";
    EXPECT_EQ(QFontInfo(QFont("宋体")).family(), "Noto Serif CJK SC");
    EXPECT_EQ(QFontInfo(QFont("MS Sans Serif")).family(), "DejaVu Sans");
}
