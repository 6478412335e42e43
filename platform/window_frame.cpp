#include "platform/window_frame.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QWindow>

namespace lexi {

namespace {

// Qt's X11 window type "tool bar" (QXcbWindow::WindowType); Qt lists it before the type the
// window's flags give (dialog, utility).
constexpr int kToolbarType = 8;

// Room on a caption beside its text: the window icon, the close button and the margins.
constexpr int kCaptionRoom = 96;

} // namespace

void withoutMinMaxButtons(QWidget* window) {
    if (!window || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    window->winId(); // the native window exists now, unmapped
    QWindow* handle = window->windowHandle();
    if (!handle)
        return;
    handle->setProperty("_q_xcb_wm_window_type", kToolbarType);
    // The types are written out with the flags: set them again.
    const Qt::WindowFlags flags = handle->flags();
    handle->setFlags(flags | Qt::WindowDoesNotAcceptFocus);
    handle->setFlags(flags);
}

void fitCaption(QMessageBox& box) {
    QFont font = QApplication::font();
    font.setBold(true);
    const int width = QFontMetrics(font).horizontalAdvance(box.windowTitle()) + kCaptionRoom;
    // The box sizes itself from its layout each time it is shown.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace lexi
