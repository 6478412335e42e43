// The study window's two timers, known here so that any window can pause them around a
// modal box and restore them afterwards.
#pragma once

class QTimer;

namespace lexi {

// The study window registers its auto-advance timer and its speech pacer (null: none).
void setStudyTimers(QTimer* timer1, QTimer* timer2);

// Remembers whether each timer runs, stops both, and restores them when it goes.
class StudyTimersPause {
public:
    StudyTimersPause();
    ~StudyTimersPause();
    StudyTimersPause(const StudyTimersPause&) = delete;
    StudyTimersPause& operator=(const StudyTimersPause&) = delete;

private:
    bool wasActive1_ = false;
    bool wasActive2_ = false;
};

} // namespace lexi
