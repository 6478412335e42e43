#include "app/window_helpers.h"

#include <QCoreApplication>
#include <QFont>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

namespace lexi {

void PumpMessages() {
    // One static flag serves every caller. A call made while processEvents is running, for example
    // by a handler inside it, returns without pumping, so the nesting never goes deeper than one
    // level.
    static bool pumping = false;
    if (pumping)
        return;
    pumping = true;
    QCoreApplication::processEvents();
    pumping = false;
}

void MakeTopmost(QWidget* form) {
    if (!form)
        return;
    // Set on both paths, so that neither a later show() nor the re-created window takes focus.
    form->setAttribute(Qt::WA_ShowWithoutActivating);
    const Qt::WindowFlags flags = form->windowFlags() | Qt::WindowStaysOnTopHint;
    QWindow* handle = form->windowHandle();
    // When there is no native window, or the window is hidden, setWindowFlags is enough, because
    // the flag takes effect when the window is next shown.
    if (handle && form->isVisible()) {
        // setWindowFlags would hide and re-create a visible window; change the native window
        // and keep the widget's record of its flags in step.
        handle->setFlag(Qt::WindowStaysOnTopHint, true);
        form->overrideWindowFlags(flags);
    } else {
        form->setWindowFlags(flags);
    }
}

namespace {

class CaptionDrag : public QObject {
public:
    // Parented to area, so the filter is deleted together with the widget it watches.
    CaptionDrag(QWidget* area, Qt::MouseButtons buttons)
        : QObject(area), area_(area), buttons_(buttons) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (!(e->button() & buttons_))
                return false;
            // Remembers which allowed button started the drag, so that moves and the release
            // follow that one button only.
            button_ = e->button();
            QWidget* window = area_->window();
            QWindow* handle = window->windowHandle();
            // Once startSystemMove succeeds, the window manager does the drag, and the later moves
            // and the release pass through to area.
            if (handle && handle->startSystemMove()) {
                following_ = false;
                return true;
            }
            // No window manager move here (bare X server, offscreen): follow the mouse.
            following_ = true;
            // The window moves by the mouse's travel since the press. With the window at (100, 50)
            // and a press at global (300, 80), a move to (320, 95) puts the window at (120, 65).
            pressGlobal_ = e->globalPosition().toPoint();
            startPos_ = window->pos();
            return true;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            // A move is left to area unless this filter is following the mouse and the starting
            // button is still held.
            if (!following_ || !(e->buttons() & button_))
                return false;
            area_->window()->move(startPos_ + e->globalPosition().toPoint() - pressGlobal_);
            return true;
        }
        case QEvent::MouseButtonRelease:
            // The release is consumed only when it ends a drag that this filter followed.
            if (static_cast<QMouseEvent*>(event)->button() == button_ && following_) {
                following_ = false;
                return true;
            }
            return false;
        default:
            return false;
        }
    }

private:
    QWidget* area_;
    Qt::MouseButtons buttons_;
    Qt::MouseButton button_ = Qt::LeftButton;
    bool following_ = false;
    QPoint pressGlobal_;
    QPoint startPos_;
};

} // namespace

void installCaptionDrag(QWidget* area, Qt::MouseButtons buttons) {
    // A null area installs nothing. Each call adds another filter.
    if (area)
        area->installEventFilter(new CaptionDrag(area, buttons));
}

void installFontSubstitutions() {
    // When the named family is missing, its substitutes are tried in the order listed.
    QFont::insertSubstitutions(QStringLiteral("宋体"), {QStringLiteral("Noto Serif CJK SC"),
                                                        QStringLiteral("Noto Sans CJK SC"),
                                                        QStringLiteral("DejaVu Serif")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")});
}

void drawBrandText(QPainter& painter, const QRectF& box, int pixelSize, bool bold,
                   const QColor& colour, const QString& text, Qt::Alignment align) {
    // The family is fixed here, and the caller chooses only the size, weight, colour and
    // alignment. The painter keeps this font and pen after the call returns.
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(box, align, text);
}

} // namespace lexi
