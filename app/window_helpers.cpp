#include "app/window_helpers.h"

#include <QCoreApplication>
#include <QFont>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace lexi {

void PumpMessages() {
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
    form->setAttribute(Qt::WA_ShowWithoutActivating);
    const Qt::WindowFlags flags = form->windowFlags() | Qt::WindowStaysOnTopHint;
    QWindow* handle = form->windowHandle();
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
    explicit CaptionDrag(QWidget* area) : QObject(area), area_(area) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() != Qt::LeftButton)
                return false;
            QWidget* window = area_->window();
            QWindow* handle = window->windowHandle();
            if (handle && handle->startSystemMove()) {
                following_ = false;
                return true;
            }
            // No window manager move here (bare X server, offscreen): follow the mouse.
            following_ = true;
            pressGlobal_ = e->globalPosition().toPoint();
            startPos_ = window->pos();
            return true;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (!following_ || !(e->buttons() & Qt::LeftButton))
                return false;
            area_->window()->move(startPos_ + e->globalPosition().toPoint() - pressGlobal_);
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && following_) {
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
    bool following_ = false;
    QPoint pressGlobal_;
    QPoint startPos_;
};

} // namespace

void installCaptionDrag(QWidget* area) {
    if (area)
        area->installEventFilter(new CaptionDrag(area));
}

void installFontSubstitutions() {
    QFont::insertSubstitutions(QStringLiteral("宋体"), {QStringLiteral("Noto Serif CJK SC"),
                                                        QStringLiteral("Noto Sans CJK SC"),
                                                        QStringLiteral("DejaVu Serif")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")});
}

} // namespace lexi
