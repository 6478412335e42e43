#include "effects/zoom_overlay.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>

namespace lexi {

namespace {

QPointer<ZoomOverlay>& slot() {
    static QPointer<ZoomOverlay> overlay;
    return overlay;
}

int lastGrow = 0;

QColor titleColour() {
    return QApplication::palette().color(QPalette::Active, QPalette::Highlight);
}

// A rectangle's outline, two pixels wide, as a region.
QRegion ring(const QRect& r) {
    QRegion outer(r);
    return r.width() > 4 && r.height() > 4 ? outer.subtracted(QRegion(r.adjusted(2, 2, -2, -2)))
                                           : outer;
}

} // namespace

ZoomOverlay::ZoomOverlay()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowTransparentForInput | Qt::X11BypassWindowManagerHint |
                           Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("ZoomOverlay"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_DeleteOnClose);
    // Platforms without window shapes (the offscreen one) show the plain window.
    shaped_ = QGuiApplication::platformName() != QLatin1String("offscreen");
    frames_.setInterval(16);
    connect(&frames_, &QTimer::timeout, this, &ZoomOverlay::step);
}

ZoomOverlay* ZoomOverlay::current() {
    return slot();
}

ZoomOverlay* ZoomOverlay::instance() {
    if (!slot())
        slot() = new ZoomOverlay;
    return slot();
}

void ZoomOverlay::flyRect(const QRect& from, const QRect& to) {
    Phase p;
    p.fly = true;
    p.from = from.normalized();
    p.to = to.normalized();
    p.brush = titleColour();
    instance()->enqueue(std::move(p));
}

int ZoomOverlay::lastGrowCount() {
    return lastGrow;
}

void ZoomOverlay::growRects(const QList<QRect>& rects, const QColor& brush) {
    lastGrow = static_cast<int>(rects.size());
    if (rects.isEmpty())
        return;
    Phase p;
    p.fly = false;
    p.rects = rects;
    p.brush = brush;
    instance()->enqueue(std::move(p));
}

void ZoomOverlay::enqueue(Phase phase) {
    queue_.append(std::move(phase));
    while (queue_.size() > kMaxQueued)
        queue_.removeFirst();
    if (!running_)
        startPhase();
}

void ZoomOverlay::startPhase() {
    if (queue_.isEmpty()) {
        running_ = false;
        frames_.stop();
        slot() = nullptr;
        hide();
        deleteLater();
        return;
    }
    running_ = true;
    phase_ = queue_.takeFirst();
    QRect area = phase_.fly ? phase_.from.united(phase_.to) : QRect();
    for (const QRect& r : phase_.rects)
        area = area.united(r);
    setGeometry(area.adjusted(-1, -1, 1, 1));
    drawn_ = QRegion();
    clock_.start();
    frames_.start();
    step();
    if (!isVisible())
        show();
}

double ZoomOverlay::progress() const {
    const double total = phase_.fly ? kFlyMs : kGrowMs;
    return std::min(1.0, clock_.elapsed() / total);
}

QRect ZoomOverlay::flyAt(double t) const {
    auto mix = [t](int a, int b) { return static_cast<int>(a + (b - a) * t); };
    return QRect(
        QPoint(mix(phase_.from.left(), phase_.to.left()), mix(phase_.from.top(), phase_.to.top())),
        QPoint(mix(phase_.from.right(), phase_.to.right()),
               mix(phase_.from.bottom(), phase_.to.bottom())));
}

void ZoomOverlay::step() {
    const double t = progress();
    const QPoint origin = geometry().topLeft();
    // Only what is drawn shows: the window's shape is the drawing, so no compositor is needed.
    if (phase_.fly) {
        drawn_ = ring(flyAt(t).translated(-origin));
    } else {
        const int upTo = std::max<int>(1, static_cast<int>(t * phase_.rects.size()));
        QRegion shape;
        for (int i = 0; i < upTo; ++i)
            shape += phase_.rects[i].translated(-origin);
        drawn_ = shape;
    }
    if (shaped_)
        setMask(drawn_.isEmpty() ? QRegion(0, 0, 1, 1) : drawn_);
    update();
    if (t >= 1.0)
        startPhase();
}

void ZoomOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPoint origin = geometry().topLeft();
    if (phase_.fly) {
        painter.fillRect(rect(), phase_.brush);
        return;
    }
    const int upTo =
        std::clamp<int>(static_cast<int>(progress() * phase_.rects.size()), 1, phase_.rects.size());
    painter.setPen(Qt::black);
    painter.setBrush(phase_.brush);
    for (int i = 0; i < upTo; ++i)
        painter.drawRect(phase_.rects[i].translated(-origin).adjusted(0, 0, -1, -1));
}

} // namespace lexi
