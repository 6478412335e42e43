// The floor of a quiet running trainer: a plain Qt program that shows what the learner sees
// change while the trainer runs, and nothing more. A window with two countdowns that change every
// second, a frameless topmost bar whose clock changes every second, and every few seconds a fresh
// rounded, frameless, topmost tip with a word and its meaning, in place of the one before. No
// effects, no sounds, no files. What it costs the display and the main thread is what any
// trainer on this platform pays.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class TrainerFloor : public QObject {
public:
    // A tip every tipEvery seconds (0: none), closed closeAfter seconds after it opened (0: left
    // open until the next).
    TrainerFloor(int tipEvery, int closeAfter);
    ~TrainerFloor() override;
    int tipsOpened() const { return tipsOpened_; }

private:
    void tick();
    void openTip();

    int tipEvery_, closeAfter_;
    int ticks_ = 0, tipAge_ = 0, tipsOpened_ = 0;
    QWidget study_;
    QLabel* autoLeft_;
    QLabel* tipLeft_;
    QWidget bar_;
    QLabel* clock_;
    QPointer<QWidget> tip_;
    QTimer timer_;
};
