// The options tab "功能支持" and the once-a-second automatic advance.
#include "library/debug_log.h"
#include "platform/dialogs.h"
#include "platform/study_timers.h"
#include "platform/twips.h"
#include "state/study_settings.h"
#include "study/numeric_box.h"
#include "study/speech_queue.h"
#include "study/word_study.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

using lexi::NumericBox;
using lexi::NumericBoxRule;
using lexi::pxRect;
using lexi::StudySettings;

namespace {

// Names the widget and places it in one call; coordinates go through pxRect, so callers give them
// in its units.
template <class W> W* at(W* w, const char* name, int left, int top, int width, int height) {
    w->setObjectName(QLatin1String(name));
    w->setGeometry(pxRect(left, top, width, height));
    return w;
}

// A right-aligned number box whose maxLength caps the characters that can be typed: 2 for the tip
// boxes, 5 for the auto period.
QLineEdit* numberBox(QWidget* parent, const char* name, const QString& text, int maxLength,
                     int left, int top, int width, int height) {
    auto* box = at(new QLineEdit(text, parent), name, left, top, width, height);
    box->setAlignment(Qt::AlignRight);
    box->setMaxLength(maxLength);
    return box;
}

// Zero-pads to at least two digits for the countdown label: 7 gives 07, while 123 stays 123
// because the width is only a minimum.
QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Settings flags hold -1 for on and 0 for off; Timer1Tick only tests them against 0.
int16_t flag(bool on) {
    return on ? -1 : 0;
}

} // namespace

// Builds the tab's controls and wires each one to a StudySettings field or a handler; at the end
// it hands the number boxes to NumericBox objects with their rules.
void WordStudy::buildOptionsTab(QWidget* tab) {
    chkShowTool =
        at(new QCheckBox(QStringLiteral("显示词条"), tab), "chkShowTool", 195, 165, 1185, 225);
    chkShowTool->setChecked(true);
    connect(chkShowTool, &QCheckBox::toggled, this, [this](bool on) {
        FramWordTool->setVisible(on);
        panelMoved();
    });
    chkRemberWord =
        at(new QCheckBox(QStringLiteral("背单词模式"), tab), "chkRemberWord", 2880, 195, 1335, 210);
    connect(chkRemberWord, &QCheckBox::toggled, this,
            [](bool on) { StudySettings.bRememberMode = flag(on); });
    chkShowinProg = at(new QCheckBox(QStringLiteral("显示在任务栏中"), tab), "chkShowinProg", 195,
                       465, 2040, 195);
    chkShowinProg->setEnabled(false);

    chkStartVoice = at(new QCheckBox(QStringLiteral("语音单词                秒重读"), tab),
                       "chkStartVoice", 1800, 450, 2445, 240);
    // Captions whose runs of spaces make room for a box: a font with narrow spaces, as the
    // design font's were, so the caption fits and the box lands in its gap.
    const auto narrowSpaces = [](QWidget* w) {
        QFont f = w->font();
        f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")});
        f.setPointSize(8);
        w->setFont(f);
    };
    narrowSpaces(chkStartVoice);
    chkStartVoice->setToolTip(QStringLiteral("需要打开自动设置并设置好恰当时时间间隔"));
    // Placed at x 2970, in the run of spaces inside the caption above, so the number stands before
    // its 秒重读; it starts disabled.
    txtSpeakWord = numberBox(tab, "txtSpeakWord", QStringLiteral("5"), 2, 2970, 405, 435, 285);
    txtSpeakWord->setEnabled(false);
    txtSpeakWord->setAccessibleName(QStringLiteral("朗读间隔秒数"));

    auto* frame4 = at(new QGroupBox(QStringLiteral("自动设置"), tab), "Frame4", 90, 720, 4110, 675);
    frame4->setStyleSheet(QStringLiteral("QGroupBox::title { color: red; }"));
    chkAuto = at(new QCheckBox(QStringLiteral("&Auto"), frame4), "chkAuto", 120, 315, 690, 195);
    chkAuto->setStyleSheet(QStringLiteral("QCheckBox { spacing: 1px; }"));
    chkAuto->setToolTip(QStringLiteral("Auto Change Word| 自动翻单词表"));
    // chkAutoClick runs on every change of state, including changes made by setChecked in
    // Timer1Tick, so unchecking from code stops Timer1 too.
    connect(chkAuto, &QCheckBox::toggled, this, &WordStudy::chkAutoClick);
    txtAutoSecond = numberBox(frame4, "txtAutoSecond", QStringLiteral("10"), 5, 810, 270, 600, 285);
    txtAutoSecond->setAccessibleName(QStringLiteral("自动翻单词间隔秒数"));
    auto* seconds = new QLabel(QStringLiteral("秒"), frame4);
    seconds->setGeometry(pxRect(1455, 315, 255, 195));
    optAutoNext = at(new QRadioButton(QStringLiteral("AutoNext"), frame4), "optAutoNext", 1710, 210,
                     1500, 195);
    optAutoPrevious = at(new QRadioButton(QStringLiteral("AutoPrevious"), frame4),
                         "optAutoPrevious", 1710, 405, 1500, 195);
    auto* direction = new QButtonGroup(this);
    direction->addButton(optAutoNext);
    direction->addButton(optAutoPrevious);
    // setChecked does not emit clicked, so this default writes nothing; only a user click stores 0
    // or 1, and Timer1Tick goes back only for 1.
    optAutoNext->setChecked(true);
    connect(optAutoNext, &QRadioButton::clicked, this, [] { StudySettings.lAutoDirection = 0; });
    connect(optAutoPrevious, &QRadioButton::clicked, this,
            [] { StudySettings.lAutoDirection = 1; });

    auto* frame5 = at(new QGroupBox(tab), "Frame5", 75, 1395, 4125, 540);
    txtTipNumber = numberBox(frame5, "txtTipNumber", QStringLiteral("5"), 2, 1500, 180, 705, 285);
    txtTipNumber->setAccessibleName(QStringLiteral("Tip窗口间隔秒数"));
    auto* tipLabel = new QLabel(QStringLiteral("秒   关闭Tip              秒"), frame5);
    tipLabel->setGeometry(pxRect(2250, 210, 1800, 240));
    narrowSpaces(tipLabel);
    txtCloseTip = numberBox(frame5, "txtCloseTip", QStringLiteral("3"), 2, 3195, 165, 540, 300);
    txtCloseTip->raise();
    txtCloseTip->setAccessibleName(QStringLiteral("关闭Tip秒数"));
    buildDesktopOptions(tab, frame5);

    // The NumericBox objects live in numericBoxes_ as long as this window does; each rule holds
    // the box's error text, a lambda that stores the number and an optional extra check.
    auto add = [this](QLineEdit* box, NumericBoxRule rule) {
        numericBoxes_.push_back(std::make_unique<NumericBox>(box, std::move(rule)));
    };
    add(txtAutoSecond, {QStringLiteral("5"),
                        QStringLiteral("自动单词浏览时间 [Auto] 只允许输入数字！"),
                        5,
                        QStringLiteral("20"),
                        [](int n) { StudySettings.iAutoSeconds = n; },
                        {}});
    add(txtTipNumber, {QStringLiteral("5"),
                       QStringLiteral("Tip方式显示单词时间范围只允许输入数字！"),
                       2,
                       QStringLiteral("20"),
                       [](int n) { StudySettings.iTipSeconds = n; },
                       {}});
    add(txtCloseTip,
        {QStringLiteral("5"), QStringLiteral("Tip 方式换单词关闭时间设置只允许输入数字！"), 1,
         QStringLiteral("3"), [](int n) { StudySettings.iCloseTipSeconds = n; },
         [this](QLineEdit* box) {
             const int t = NumericBox::numberOf(txtTipNumber->text());
             const int c = NumericBox::numberOf(box->text());
             // With 5 in the tip box, 2 in the close box passes, since 2 + 3 <= 5; 4 fails, the
             // message appears, the box is set to 5 - 3 = 2 and the check returns false.
             if (c + 3 <= t)
                 return true;
             {
                 // Keeps the study timers paused while the message is up; the inner braces end the
                 // pause before the box is rewritten.
                 lexi::StudyTimersPause pause;
                 lexi::Dialogs::inform(this,
                                       QStringLiteral("关闭的时间间隔要求比存在的时间最少短 3 "
                                                      "秒钟! 并且 Tip 的延时最少要2秒钟！"));
             }
             // A tip period under 3 seconds leaves no gap; the close setting then stays at 0.
             box->setText(QString::number(std::max(t - 3, 0)));
             return false;
         }});
    add(txtSpeakWord, {QStringLiteral("5"),
                       QStringLiteral("语音读单词时间设置只允许输入数字！"),
                       1,
                       QStringLiteral("5"),
                       [](int n) {
                           // Writing both fields makes a new period restart the running speech
                           // countdown at its full length.
                           StudySettings.iSpeakSeconds = static_cast<int16_t>(n);
                           StudySettings.iSpeakLeft = static_cast<int16_t>(n);
                       },
                       {}});
    add(txtStudycount, {QStringLiteral("0"),
                        QStringLiteral("读取知识库设置只允许输入数字！"),
                        1,
                        QStringLiteral("0"),
                        {},
                        {}});
}

// Turning auto on starts the countdown from the box's number with a one-second Timer1; turning it
// off stops the timer and hides the label, leaving iAutoLeft as it was.
void WordStudy::chkAutoClick() {
    if (chkAuto->isChecked()) {
        labTimerShow->show();
        StudySettings.bAutoOn = -1;
        StudySettings.iAutoLeft = static_cast<int16_t>(NumericBox::numberOf(txtAutoSecond->text()));
        Timer1->setInterval(1000);
        Timer1->start();
    } else {
        StudySettings.bAutoOn = 0;
        labTimerShow->hide();
        Timer1->stop();
    }
}

// Counts down, moves a word when the count runs out, paces spoken rereadings, then copies the
// settings flags back to their check boxes.
void WordStudy::Timer1Tick() {
    auto& s = StudySettings;
    // With one grid row or none there is nothing to move through, so auto and tip modes are turned
    // off; unchecking chkAuto stops Timer1 through chkAutoClick.
    if (gridRows() <= 1) {
        chkAuto->setChecked(false);
        chkTipWin->setChecked(false);
        return;
    }
    // A tick that starts while an earlier one is still running returns at once, so countdowns and
    // word moves do not interleave.
    if (bInTimer1_)
        return;
    bInTimer1_ = true;
    write_file(QStringLiteral("Timer1-timer in"));
    if (!bLoading) {
        labTimerShow->show();
        // A period shortened since the last tick restarts a countdown that ran beyond it.
        s.iAutoLeft = std::min(s.iAutoLeft, s.iAutoSeconds);
        // At 0 seconds the count is already below zero on the next tick: move on every tick.
        if (s.iAutoLeft <= 0) {
            // With iAutoSeconds 10 the label shows 10->10 down to 01->10 over ten ticks; on the
            // eleventh the count is 0, so it resets to 10 and the word moves, then again every
            // tenth tick.
            s.iAutoLeft = s.iAutoSeconds;
            if (chkAddRemember->isChecked())
                StudyOnce();
            s.lAutoDirection == 1 ? PreviousWord() : NextWord();
        }
        labTimerShow->setText(twoDigits(s.iAutoLeft) + QStringLiteral("->") +
                              QString::number(s.iAutoSeconds));
        labTimerShow->adjustSize();
        s.iAutoLeft -= 1;
        desktopSecond();
        if (s.bVoiceOn) {
            // Tested for exactly 0: with iSpeakSeconds 5 the two texts are queued on every fifth
            // tick, and Timer2 is started if it is not already running.
            if (s.iSpeakLeft == 0) {
                speech->AddSpeakMessage(labEnglish->text(), labChinese->text());
                s.iSpeakLeft = s.iSpeakSeconds;
            }
            if (!Timer2->isActive())
                Timer2->start();
            s.iSpeakLeft -= 1;
        }
        // setChecked emits toggled only on a change, so flags changed elsewhere reach the boxes
        // and their handlers; a cleared bAutoOn unchecks chkAuto, which stops Timer1.
        chkRemberWord->setChecked(s.bRememberMode != 0);
        chkAuto->setChecked(s.bAutoOn != 0);
        chkStartVoice->setChecked(s.bVoiceOn != 0);
        chkTipWin->setChecked(s.bTipOn != 0);
    }
    write_file(QStringLiteral("Timer1-Timer out"));
    bInTimer1_ = false;
}
