/*
 * One shared overlay window plays queued effect phases. flyRect and growRects build a Phase and
 * hand it to the lazily made instance, which starts it at once when idle. startPhase sizes the
 * window over the phase's area. step, driven by a single-shot timer, works out the picture for the
 * elapsed fraction, reshapes and repaints only on a change, and moves to the next phase at the
 * end. When the queue empties, the last picture and the frame count are stored in statics and the
 * window is hidden, not deleted.
 */
#include "effects/zoom_overlay.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>

namespace lexi {

namespace {

// A QPointer, so a deleted overlay reads as null and instance makes a new one.
QPointer<ZoomOverlay>& slot() {
    static QPointer<ZoomOverlay> overlay;
    return overlay;
}

int lastGrow = 0;
QRegion lastShown;
int lastFrames = 0;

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
    // Platforms without window shapes (the offscreen one) show the plain window.
    shaped_ = QGuiApplication::platformName() != QLatin1String("offscreen");
    frames_.setTimerType(Qt::PreciseTimer);
    frames_.setSingleShot(true);
    connect(&frames_, &QTimer::timeout, this, &ZoomOverlay::step);
}

ZoomOverlay* ZoomOverlay::current() {
    ZoomOverlay* overlay = slot();
    return overlay && overlay->running_ ? overlay : nullptr;
}

QRegion ZoomOverlay::lastPicture() {
    return lastShown;
}

int ZoomOverlay::lastFrameCount() {
    return lastFrames;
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
    // Only the newest two wait: a third request arriving while two are queued drops the oldest
    // queued one, never the phase on screen.
    while (queue_.size() > kMaxQueued)
        queue_.removeFirst();
    if (!running_) {
        // The frame count starts over only with a new effect, so phases queued behind a running
        // one add to the same count.
        frameCount_ = 0;
        startPhase();
    }
}

void ZoomOverlay::startPhase() {
    if (queue_.isEmpty()) {
        running_ = false;
        frames_.stop();
        lastShown = drawn_.translated(geometry().topLeft());
        lastFrames = frameCount_;
        // Kept for the next effect: making a window costs the display more than showing one.
        hide();
        return;
    }
    running_ = true;
    phase_ = queue_.takeFirst();
    QRect area = phase_.fly ? phase_.from.united(phase_.to) : QRect();
    for (const QRect& r : phase_.rects)
        area = area.united(r);
    // A one-pixel margin around the union. Keeping the same geometry keeps drawn_, so a first
    // picture like the last one skips reshaping.
    const QRect place = area.adjusted(-1, -1, 1, 1);
    if (geometry() != place) {
        setGeometry(place);
        drawn_ = QRegion(); // a new place: everything is new
    }
    grown_ = QRegion();
    for (const QRect& r : phase_.rects)
        grown_ += r.translated(-place.topLeft());
    fresh_ = true;
    clock_.start();
    // The first frame is worked out before showing, so the window appears already shaped.
    step();
    if (running_ && !isVisible())
        show();
}

double ZoomOverlay::progress() const {
    const double total = phase_.fly ? kFlyMs : kGrowMs;
    // Clamped at 1, so a late timer still ends the phase.
    return std::min(1.0, clock_.elapsed() / total);
}

QRect ZoomOverlay::flyAt(double t) const {
    // A linear mix, truncated toward zero: a left going from 0 to 100 at t 0.5 gives 50.
    auto mix = [t](int a, int b) { return static_cast<int>(a + (b - a) * t); };
    return QRect(
        QPoint(mix(phase_.from.left(), phase_.to.left()), mix(phase_.from.top(), phase_.to.top())),
        QPoint(mix(phase_.from.right(), phase_.to.right()),
               mix(phase_.from.bottom(), phase_.to.bottom())));
}

QRegion ZoomOverlay::pictureAt(double t) const {
    if (phase_.fly)
        return ring(flyAt(t).translated(-geometry().topLeft()));
    return grown_;
}

void ZoomOverlay::step() {
    const double t = progress();
    // Only what is drawn shows: the window's shape is the drawing, so no compositor is needed.
    // A picture like the one on screen is neither reshaped nor painted again.
    const QRegion picture = pictureAt(t);
    if (picture != drawn_ || fresh_) {
        if (shaped_ && picture != drawn_)
            setMask(picture.isEmpty() ? QRegion(0, 0, 1, 1) : picture);
        update(fresh_ ? rect() : picture.united(drawn_));
        drawn_ = picture;
        fresh_ = false;
        ++frameCount_;
    }
    if (t >= 1.0) {
        startPhase();
        return;
    }
    // Growth is one picture, and so is a fly that stays where it is: no frames until the end.
    const bool still = !phase_.fly || flyAt(0.0) == flyAt(1.0);
    const int total = phase_.fly ? kFlyMs : kGrowMs;
    // A still phase sleeps for the rest of its time, at least 1 ms: a growth with 3 ms elapsed
    // waits 247 ms.
    frames_.start(still ? std::max<int>(1, total - static_cast<int>(clock_.elapsed())) : kFrameMs);
}

void ZoomOverlay::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRegion(event->region());
    if (phase_.fly) {
        // The whole window is filled. The ring-shaped mask limits what shows, and unshaped
        // platforms show the full rectangle.
        painter.fillRect(rect(), phase_.brush);
        return;
    }
    const QPoint origin = geometry().topLeft();
    painter.setPen(Qt::black);
    painter.setBrush(phase_.brush);
    for (const QRect& r : phase_.rects)
        painter.drawRect(r.translated(-origin).adjusted(0, 0, -1, -1));
}

} // namespace lexi
