/*
 * Shows a small frameless, topmost note in the bottom-right corner of the screen under the
 * pointer, without taking focus. The note deletes itself when it closes, which happens after a few
 * seconds or at a click. Only one note is kept track of: a new one closes the previous one, and a
 * guarded pointer remembers the current one, turning null once that note is deleted.
 */
#include "app/caught_word_notice.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace lexi {

namespace {

// Long enough to read a sentence; a refusal stays a little longer.
constexpr int kShownMs = 4000;
constexpr int kRefusalShownMs = 7000;
constexpr int kMargin = 24; // from the screen's corner

// A QPointer, so it becomes null by itself once the note is deleted after closing.
QPointer<CaughtWordNotice>& current() {
    static QPointer<CaughtWordNotice> notice;
    return notice;
}

} // namespace

CaughtWordNotice::CaughtWordNotice(const QString& message, bool ok)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), ok_(ok) {
    setObjectName(QStringLiteral("CaughtWordNotice"));
    // Closing deletes the note, whether the timer, a click or a newer note closes it.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    labTitle = new QLabel(ok ? QStringLiteral("乐词仔 · 生词本") : QStringLiteral("乐词仔"), this);
    labTitle->setObjectName(QStringLiteral("labTitle"));
    QFont bold = labTitle->font();
    bold.setBold(true);
    labTitle->setFont(bold);
    labMessage = new QLabel(message, this);
    labMessage->setObjectName(QStringLiteral("labMessage"));
    labMessage->setWordWrap(true);
    // A short message on one line, a long one wrapped in a narrow column.
    labMessage->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("汉")) * 14);
    labMessage->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("汉")) * 22);
    for (QLabel* l : {labTitle, labMessage})
        l->setStyleSheet(QStringLiteral("color: #1e1e1e; background: transparent;"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(labTitle);
    layout->addWidget(labMessage);
    adjustSize();
    // The timer is tied to the note, so it never fires after the note was closed early and
    // deleted.
    QTimer::singleShot(ok ? kShownMs : kRefusalShownMs, this, &QWidget::close);
}

void CaughtWordNotice::mousePressEvent(QMouseEvent*) {
    close();
}

void CaughtWordNotice::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    p.fillPath(box, ok_ ? QColor(255, 250, 225) : QColor(255, 236, 230));
    p.setPen(QPen(ok_ ? QColor(192, 140, 40) : QColor(200, 80, 60), 1));
    p.drawPath(box);
}

CaughtWordNotice* showCaughtWordNotice(const QString& message, bool ok) {
    // The old note closes and deletes itself, which also clears the guarded pointer before it is
    // set again.
    if (current())
        current()->close();
    auto* notice = new CaughtWordNotice(message, ok);
    current() = notice;
    // The screen the learner works on: where the pointer is.
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect room = screen->availableGeometry();
        // The size is already known from adjustSize in the constructor, so the note lands 24
        // pixels in from the bottom-right corner of the available area.
        notice->move(room.right() - notice->width() - kMargin,
                     room.bottom() - notice->height() - kMargin);
    }
    notice->show();
    return notice;
}

CaughtWordNotice* caughtWordNotice() {
    return current();
}

} // namespace lexi
