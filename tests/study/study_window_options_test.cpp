/*
 * Exercises the options side of the study window through the fixture's loaded window and the
 * shared StudySettings and CurPos globals. The tests call Timer1Tick directly so that countdowns,
 * wrapping and flag copying can be traced tick by tick. The numeric boxes are checked for how they
 * filter digits, clamp to the 16-bit settings, enforce the tip and close rule, and step on a
 * double-click. The remaining tests cover the message that pauses the timers, the close question,
 * the spoken-repetition queue and the layout switch.
 */
#include "study_window_fixture.h"

#include "platform/twips.h"
#include "study/speech_queue.h"
#include "study/study_chrome.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

using lexi::CurPos;
using lexi::StudySettings;

TEST_F(StudyWindowTest, TheTickCountsDownThenMovesInTheChosenDirectionAndWraps) {
    clickNode("Less_1");
    w->chkAuto->setChecked(true);
    // Ticking chkAuto starts Timer1 at one tick a second, sets bAutoOn to -1, and starts the
    // countdown at the default 10.
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_EQ(w->Timer1->interval(), 1000);
    EXPECT_EQ(StudySettings.bAutoOn, -1);
    EXPECT_EQ(StudySettings.iAutoLeft, 10);

    QStringList shown;
    // For ten ticks the label counts down from "10->10" to "01->10" without moving. The eleventh
    // tick moves to row 2 and resets the count to 10.
    for (int i = 0; i < 10; ++i) {
        w->Timer1Tick();
        shown << w->labTimerShow->text();
    }
    EXPECT_EQ(shown.first(), "10->10");
    EXPECT_EQ(shown.last(), "01->10");
    EXPECT_EQ(CurPos.lRow, 1);
    w->Timer1Tick();
    EXPECT_EQ(CurPos.lRow, 2);
    EXPECT_EQ(w->labTimerShow->text(), "10->10");

    w->GotoRow(6);
    // Setting iAutoLeft to 0 makes SkipWord move at once. Going forward from row 6 wraps to row 1,
    // and after switching to backward, row 1 wraps to row 6.
    StudySettings.iAutoLeft = 0;
    w->SkipWord();
    EXPECT_EQ(CurPos.lRow, 1);

    w->optAutoPrevious->click();
    StudySettings.iAutoLeft = 0;
    w->SkipWord();
    EXPECT_EQ(CurPos.lRow, 6);

    w->chkAuto->setChecked(false);
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_FALSE(w->labTimerShow->isVisible());
}

TEST_F(StudyWindowTest, ZeroSecondsMovesOnEveryTick) {
    clickNode("Less_1");
    w->txtAutoSecond->setText("0");
    w->chkAuto->setChecked(true);
    // With 0 seconds the count is spent on every tick, so four ticks walk the rows 2, 3, 4 and 5.
    for (int expected : {2, 3, 4, 5}) {
        w->Timer1Tick();
        EXPECT_EQ(CurPos.lRow, expected);
    }
}

TEST_F(StudyWindowTest, AutoWithoutALessonSwitchesItselfOffAtTheNextTick) {
    w->chkAuto->setChecked(true);
    w->chkTipWin->setChecked(true);
    // With no lesson loaded, one tick unticks both boxes, stops Timer1 and writes 0 to both flags.
    w->Timer1Tick();
    EXPECT_FALSE(w->chkAuto->isChecked());
    EXPECT_FALSE(w->chkTipWin->isChecked());
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_EQ(StudySettings.bAutoOn, 0);
    EXPECT_EQ(StudySettings.bTipOn, 0);
}

TEST_F(StudyWindowTest, TheTickCopiesTheFlagsBackAndMarksWordsWhenAsked) {
    clickNode("Less_1");
    w->chkAuto->setChecked(true);
    StudySettings.bRememberMode = -1;
    // The tick copies bRememberMode -1 into the checkbox. Unticking the box then writes 0 back to
    // the setting.
    w->Timer1Tick();
    EXPECT_TRUE(w->chkRemberWord->isChecked());
    w->chkRemberWord->setChecked(false);
    EXPECT_EQ(StudySettings.bRememberMode, 0);
    // While a lesson loads the tick does nothing.
    w->bLoading = true;
    StudySettings.iAutoLeft = 0;
    // bLoading stops the tick from moving, even with the count already at 0.
    w->Timer1Tick();
    EXPECT_EQ(CurPos.lRow, 1);
}

struct BoxCase {
    const char* box;
    QString typed;
    QString shownText;
    QString message; // empty: none
    // A pointer to an int16_t member lets one table check different settings through
    // StudySettings.*field.
    int16_t lexi::StudySettingsRecord::*field;
    int stored;
};

TEST_F(StudyWindowTest, NumericBoxesKeepOnlyDigitsWithTheirMessage) {
    // Non-digits are dropped with the box's message. An empty box gives 5 with no message, and "x"
    // keeps 5 with a message. Anything past 32767 is cut to 32767 with no message. "007" keeps its
    // text but stores 7.
    const BoxCase cases[] = {
        {"txtAutoSecond", "1a2", "12", "自动单词浏览时间 [Auto] 只允许输入数字！",
         &lexi::StudySettingsRecord::iAutoSeconds, 12},
        {"txtAutoSecond", "", "5", "", &lexi::StudySettingsRecord::iAutoSeconds, 5},
        {"txtAutoSecond", "x", "5", "自动单词浏览时间 [Auto] 只允许输入数字！",
         &lexi::StudySettingsRecord::iAutoSeconds, 5},
        // Past the 16-bit setting: the box shows the value stored.
        {"txtAutoSecond", "99999", "32767", "", &lexi::StudySettingsRecord::iAutoSeconds, 32767},
        {"txtAutoSecond", "32768", "32767", "", &lexi::StudySettingsRecord::iAutoSeconds, 32767},
        {"txtAutoSecond", "32767", "32767", "", &lexi::StudySettingsRecord::iAutoSeconds, 32767},
        {"txtAutoSecond", "007", "007", "", &lexi::StudySettingsRecord::iAutoSeconds, 7},
        {"txtTipNumber", "8", "8", "", &lexi::StudySettingsRecord::iTipSeconds, 8},
        {"txtTipNumber", "-3", "3", "Tip方式显示单词时间范围只允许输入数字！",
         &lexi::StudySettingsRecord::iTipSeconds, 3},
        {"txtSpeakWord", "7s", "7", "语音读单词时间设置只允许输入数字！",
         &lexi::StudySettingsRecord::iSpeakSeconds, 7},
    };
    for (const BoxCase& c : cases) {
        // A fresh script for each case captures only the messages that case raises.
        lexitest::CheckedDialogScript script;
        auto* box = w->findChild<QLineEdit*>(c.box);
        ASSERT_NE(box, nullptr) << c.box;
        box->setText(c.typed);
        EXPECT_EQ(box->text(), c.shownText) << c.box << " " << c.typed.toStdString();
        EXPECT_EQ(StudySettings.*c.field, c.stored) << c.box << " " << c.typed.toStdString();
        EXPECT_EQ(script.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
    // Setting the speaking period to 7 also restarts its countdown at 7.
    EXPECT_EQ(StudySettings.iSpeakLeft, 7);
}

TEST_F(StudyWindowTest, TheCloseBoxKeepsThreeSecondsBelowTheTipPeriod) {
    w->txtTipNumber->setText("8");
    // With a tip period of 8, the close period may be at most 8 - 3 = 5, so a 6 becomes 5 with the
    // message. A 4 is accepted quietly. With a tip period of 2, no close period fits, so it stays
    // 0.
    w->txtCloseTip->setText("6");
    EXPECT_EQ(w->txtCloseTip->text(), "5");
    EXPECT_EQ(StudySettings.iCloseTipSeconds, 5);
    EXPECT_EQ(
        dialogs.texts(),
        QStringList{"关闭的时间间隔要求比存在的时间最少短 3 秒钟! 并且 Tip 的延时最少要2秒钟！"});
    w->txtCloseTip->setText("4");
    EXPECT_EQ(StudySettings.iCloseTipSeconds, 4);
    EXPECT_EQ(dialogs.texts().size(), 1);
    // A tip period under three seconds leaves the close setting at 0, with one message.
    w->txtTipNumber->setText("2");
    w->txtCloseTip->setText("1");
    EXPECT_EQ(w->txtCloseTip->text(), "0");
    EXPECT_EQ(StudySettings.iCloseTipSeconds, 0);
    EXPECT_EQ(dialogs.texts().size(), 2);
}

TEST_F(StudyWindowTest, DoubleClickStepsANumberOrSetsTheFixedText) {
    const struct {
        const char* box;
        QString before;
        QString after;
    } cases[] = {
        {"txtAutoSecond", "10", "15"}, {"txtTipNumber", "5", "7"}, {"txtStudycount", "0", "1"}};
    for (const auto& c : cases) {
        auto* box = w->findChild<QLineEdit*>(c.box);
        // The boxes are enabled first so that the double-click reaches each one. The steps are +5
        // for 10 to 15, +2 for 5 to 7, and +1 for 0 to 1.
        box->setEnabled(true);
        box->setText(c.before);
        QTest::mouseDClick(box, Qt::LeftButton);
        EXPECT_EQ(box->text(), c.after) << c.box;
    }
    EXPECT_EQ(StudySettings.iAutoSeconds, 15);

    // A full box keeps the largest number it can hold, never a sum cut to its first digits.
    auto* tip = w->findChild<QLineEdit*>("txtTipNumber");
    tip->setText("99");
    QTest::mouseDClick(tip, Qt::LeftButton);
    EXPECT_EQ(tip->text(), "99");
}

TEST_F(StudyWindowTest, TheBoxMessagePausesTheTimersAndRestoresThem) {
    clickNode("Less_1");
    w->chkAuto->setChecked(true);
    bool runningDuringMessage = true;
    // The hook reads Timer1 at the moment the message appears. It must be stopped then and running
    // again afterwards.
    dialogs.setOnShow(
        [&](const lexi::ShownDialog&) { runningDuringMessage = w->Timer1->isActive(); });
    w->txtAutoSecond->setText("4b");
    EXPECT_EQ(dialogs.texts(), QStringList{"自动单词浏览时间 [Auto] 只允许输入数字！"});
    EXPECT_FALSE(runningDuringMessage);
    EXPECT_TRUE(w->Timer1->isActive());
}

TEST_F(StudyWindowTest, ShowToolHidesAndShowsTheWordPanel) {
    w->chkShowTool->setChecked(false);
    EXPECT_FALSE(w->FramWordTool->isVisible());
    w->chkShowTool->setChecked(true);
    EXPECT_TRUE(w->FramWordTool->isVisible());
}

TEST_F(StudyWindowTest, ClosingAndAnsweringNoKeepsEverythingRunning) {
    clickNode("Less_1");
    w->chkAuto->setChecked(true);
    w->Timer2->start(500);
    dialogs.setNextAnswer(false);
    // A No answer makes close() return false and leaves both timers and the window as they were.
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_TRUE(w->Timer2->isActive());
    EXPECT_EQ(dialogs.texts(), QStringList{"您是否要退出 《乐词仔青岚版》 ?"});
}

TEST_F(StudyWindowTest, SpokenRepetitionQueuesTheWordAtItsTickAndAWordDisplayEmptiesTheQueue) {
    clickNode("Less_1");
    // After loading, speech is off, with its box disabled, bVoiceOn 0 and 5 speaking seconds.
    EXPECT_FALSE(w->chkStartVoice->isEnabled()); // speech stays switched off after loading
    EXPECT_EQ(StudySettings.bVoiceOn, 0);
    EXPECT_EQ(StudySettings.iSpeakSeconds, 5);

    w->chkAuto->setChecked(true);
    w->chkStartVoice->setChecked(true); // as the assistant's menu may switch it on
    w->Timer2->stop();
    // Timer2 is stopped and the queue emptied, so the queued words and the running timer come only
    // from the tick. A count of 0 queues the word and restarts the countdown at 5 - 1 = 4.
    w->speech->queue().Clear();
    StudySettings.iSpeakLeft = 0;
    w->Timer1Tick();
    EXPECT_GT(w->speech->queue().WordCount(), 0);
    EXPECT_TRUE(w->Timer2->isActive());
    EXPECT_EQ(StudySettings.iSpeakLeft, 4);
    w->comdWordNextClick();
    EXPECT_EQ(w->speech->queue().WordCount(), 0);
}

TEST_F(StudyWindowTest, TheLayoutSwitchWidensTheWordListAndComesBack) {
    const QRect list = w->picHidMang->geometry();
    const QRect grid = w->GridA->geometry();
    auto* labHide = w->findChild<QLabel*>("labHide");
    ASSERT_NE(labHide, nullptr);
    EXPECT_EQ(labHide->text(), "Full Tools");
    // The switch toggles the label between "Full Tools" and "Standard". It moves the list left,
    // widens the grid and shows HScroll1. Switching back restores all of these and puts the panel
    // 800 twips from the left.
    w->chrome->SwitchLayout();
    EXPECT_EQ(labHide->text(), "Standard");
    EXPECT_LT(w->picHidMang->x(), list.x());
    EXPECT_GT(w->GridA->width(), grid.width());
    EXPECT_TRUE(w->HScroll1->isVisible());
    // HScroll1's value is the panel's left edge in hundreds of twips.
    w->HScroll1->setValue(w->HScroll1->minimum());
    EXPECT_EQ(w->FramWordTool->x(), lexi::px(w->HScroll1->minimum() * 100));

    w->chrome->SwitchLayout();
    EXPECT_EQ(labHide->text(), "Full Tools");
    // Back beside the tabs (its width follows the title bar's, a pixel short of the design).
    EXPECT_EQ(w->picHidMang->pos(), list.topLeft());
    EXPECT_NEAR(w->picHidMang->width(), list.width(), 1);
    EXPECT_FALSE(w->HScroll1->isVisible());
    EXPECT_EQ(w->FramWordTool->x(), lexi::px(600 + 200));
}
