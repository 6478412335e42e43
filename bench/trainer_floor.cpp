/*
 * Builds the study window, the clock bar and the changing tip, and drives them all from one
 * one-second timer. Each tick rewrites both countdowns and the clock, closes the open tip once it
 * is old enough, and opens a new tip on each multiple of tipEvery ticks. The tip sits in a
 * QPointer, so deleting it leaves tip_ null and later checks see no tip.
 */
#include "bench/trainer_floor.h"

#include <QBitmap>
#include <QPainter>
#include <QTime>

namespace {

constexpr Qt::WindowFlags kDesktopWindow =
    Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

TrainerFloor::TrainerFloor(int tipEvery, int closeAfter)
    : tipEvery_(tipEvery), closeAfter_(closeAfter), bar_(nullptr, kDesktopWindow) {
    study_.setWindowTitle(QStringLiteral("单词学习"));
    study_.resize(640, 480);
    autoLeft_ = new QLabel(&study_);
    autoLeft_->setGeometry(10, 10, 80, 20);
    tipLeft_ = new QLabel(&study_);
    tipLeft_->setGeometry(10, 40, 80, 20);
    study_.show();

    bar_.setAttribute(Qt::WA_ShowWithoutActivating);
    bar_.setGeometry(0, 0, 640, 24);
    clock_ = new QLabel(&bar_);
    clock_->setGeometry(0, 0, 640, 24);
    bar_.show();

    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &TrainerFloor::tick);
    timer_.start();
}

TrainerFloor::~TrainerFloor() {
    // The tip has no parent, so only this deletes it; the study window and the bar are members.
    delete tip_;
}

void TrainerFloor::tick() {
    ++ticks_;
    // Counts 10 down to 1 and round again: tick 1 shows "09->10" and tick 10 shows "10->10".
    autoLeft_->setText(twoDigits(10 - ticks_ % 10) + QStringLiteral("->10"));
    clock_->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")) +
                    QStringLiteral("  abandon [ə'bændən] v. 放弃"));
    if (tipEvery_ <= 0)
        return;
    tipLeft_->setText(twoDigits(tipEvery_ - ticks_ % tipEvery_) + QStringLiteral("->") +
                      twoDigits(tipEvery_));
    // tipAge_ only advances while a tip is open and closeAfter_ is positive. With tipEvery 5 and
    // closeAfter 3, the tip opened at tick 5 closes at tick 8. The close check runs before the
    // open.
    if (tip_ && closeAfter_ > 0 && ++tipAge_ >= closeAfter_)
        delete tip_;
    if (ticks_ % tipEvery_ == 0)
        openTip();
}

void TrainerFloor::openTip() {
    delete tip_;
    tip_ = new QWidget(nullptr, kDesktopWindow);
    tip_->setAttribute(Qt::WA_ShowWithoutActivating);
    tip_->setGeometry(700, 300, 288, 115);
    // The mask keeps only a rectangle with 10-pixel rounded corners, so the corners are cut away.
    QBitmap shape(tip_->size());
    shape.fill(Qt::color0);
    QPainter p(&shape);
    p.setBrush(Qt::color1);
    p.drawRoundedRect(shape.rect(), 10, 10);
    p.end();
    tip_->setMask(QRegion(shape));
    auto* word = new QLabel(QStringLiteral("abandon"), tip_);
    word->setGeometry(40, 24, 200, 30);
    auto* meaning = new QLabel(QStringLiteral("v. 放弃, 遗弃"), tip_);
    meaning->setGeometry(8, 62, 240, 20);
    tip_->show();
    tipAge_ = 0;
    ++tipsOpened_;
}
