// The drawn part of the window effects: a frameless, topmost window that lets every click through
// and shows only what it draws (its shape is the drawing), placed over the area concerned. It
// shows a rectangle flying from one place to another, or a growing-rectangles pattern, then goes
// away. Requests queue up behind each other; the queue is short, so an effect never lasts longer
// than a few hundred milliseconds and a burst of requests never piles up. The window stays (hidden)
// between effects, and a frame that would show the same picture as the one before costs nothing.
#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QList>
#include <QRect>
#include <QRegion>
#include <QTimer>
#include <QWidget>

namespace lexi {

class ZoomOverlay : public QWidget {
    Q_OBJECT
public:
    // A rectangle moving from `from` to `to` (screen pixels), drawn in the active title bar's
    // colour.
    static void flyRect(const QRect& from, const QRect& to);
    // The rectangles drawn one after another with no pause, filled with the brush, each with a
    // thin outline: they show as one picture, held for kGrowMs.
    static void growRects(const QList<QRect>& rects, const QColor& brush);

    // The overlay while an effect runs, else null.
    static ZoomOverlay* current();
    // How many rectangles the last growth request asked for (0 for none).
    static int lastGrowCount();
    // The last picture the last finished effect showed (screen pixels), and how many different
    // pictures it showed.
    static QRegion lastPicture();
    static int lastFrameCount();

    static constexpr int kFlyMs = 150;
    static constexpr int kGrowMs = 250;
    // About 30 pictures a second: the rectangles still move smoothly to the eye, and each picture
    // costs a round of reshaping and drawing with the display, which wakes the program.
    static constexpr int kFrameMs = 33;
    static constexpr int kMaxQueued = 2;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Phase {
        bool fly = true;
        QRect from, to;
        QList<QRect> rects;
        QColor brush;
    };
    ZoomOverlay();
    static ZoomOverlay* instance();
    void enqueue(Phase phase);
    void startPhase();
    void step();
    double progress() const;
    QRect flyAt(double t) const;
    // What the phase shows at time t (0 to 1), in the window's coordinates.
    QRegion pictureAt(double t) const;

    QList<Phase> queue_;
    Phase phase_;
    bool running_ = false;
    QElapsedTimer clock_;
    QTimer frames_;
    QRegion drawn_;
    bool fresh_ = true;  // the phase has shown nothing yet
    QRegion grown_;      // growth: the union of its rectangles, its one picture
    int frameCount_ = 0; // pictures shown by this effect
    bool shaped_ = true;
};

} // namespace lexi
