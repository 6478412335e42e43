/*
 * Keeps the two timers registered with setStudyTimers in one static. Each is held by a QPointer,
 * so a deleted timer reads as null. A StudyTimersPause stops both for its lifetime and restarts
 * only the ones that were running.
 */
#include "platform/study_timers.h"

#include <QPointer>
#include <QTimer>

namespace lexi {

namespace {

struct Timers {
    QPointer<QTimer> timer1;
    QPointer<QTimer> timer2;
};

Timers& timers() {
    static Timers t;
    return t;
}

// Returns false for a null or idle timer, so restore leaves that timer stopped.
bool stop(QTimer* timer) {
    if (!timer)
        return false;
    const bool active = timer->isActive();
    timer->stop();
    return active;
}

void restore(QTimer* timer, bool active) {
    if (timer && active)
        timer->start();
}

} // namespace

void setStudyTimers(QTimer* timer1, QTimer* timer2) {
    timers().timer1 = timer1;
    timers().timer2 = timer2;
}

StudyTimersPause::StudyTimersPause()
    : wasActive1_(stop(timers().timer1)), wasActive2_(stop(timers().timer2)) {}

StudyTimersPause::~StudyTimersPause() {
    restore(timers().timer1, wasActive1_);
    restore(timers().timer2, wasActive2_);
}

} // namespace lexi
