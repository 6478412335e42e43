#include "widgets/window_helpers.h"

#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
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

// A press arms the drag; the move starts only once the pointer has travelled a few pixels with
// the button held, so a quick click never leaves the window following the pointer.
class CaptionDrag : public QObject {
public:
    CaptionDrag(QWidget* area, Qt::MouseButtons buttons)
        : QObject(area), area_(area), buttons_(buttons) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            // A press passed up from a child control is the control's, not the area's.
            if (!(e->button() & buttons_) || area_->childAt(e->position().toPoint()))
                return false;
            state_ = State::Armed;
            button_ = e->button();
            pressGlobal_ = e->globalPosition().toPoint();
            startPos_ = area_->window()->pos();
            return true;
        }
        case QEvent::MouseMove: {
            if (state_ == State::Idle)
                return false;
            auto* e = static_cast<QMouseEvent*>(event);
            if (!(e->buttons() & button_)) {
                state_ = State::Idle; // the release went elsewhere
                return false;
            }
            const QPoint travelled = e->globalPosition().toPoint() - pressGlobal_;
            if (state_ == State::Armed) {
                if (travelled.manhattanLength() < kStartDistance)
                    return true;
                // The window manager's move follows the left button only.
                QWindow* handle = area_->window()->windowHandle();
                if (button_ == Qt::LeftButton && handle && handle->startSystemMove()) {
                    state_ = State::Idle;
                    return true;
                }
                state_ = State::Following;
            }
            area_->window()->move(startPos_ + travelled);
            return true;
        }
        case QEvent::MouseButtonRelease: {
            const bool mine = state_ != State::Idle;
            state_ = State::Idle;
            return mine;
        }
        default:
            return false;
        }
    }

private:
    enum class State { Idle, Armed, Following };
    static constexpr int kStartDistance = 4;

    QWidget* area_;
    Qt::MouseButtons buttons_;
    Qt::MouseButton button_ = Qt::LeftButton;
    State state_ = State::Idle;
    QPoint pressGlobal_;
    QPoint startPos_;
};

} // namespace

void installCaptionDrag(QWidget* area, Qt::MouseButtons buttons) {
    if (area)
        area->installEventFilter(new CaptionDrag(area, buttons));
}

void stackLabelsUnderControls(QWidget* container) {
    if (!container)
        return;
    for (QLabel* label : container->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        label->lower();
}

void installFontSubstitutions() {
    QFont::insertSubstitutions(QStringLiteral("宋体"), {QStringLiteral("Noto Serif CJK SC"),
                                                        QStringLiteral("Noto Sans CJK SC"),
                                                        QStringLiteral("DejaVu Serif")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")});
}

void drawBrandText(QPainter& painter, const QRectF& box, int pixelSize, bool bold,
                   const QColor& colour, const QString& text, Qt::Alignment align) {
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(box, align, text);
}

} // namespace lexi
