// The study window with the floating bar and the tips: its two options and what the tick does.
#include "study_window_fixture.h"

#include "desktop/frm_assist.h"
#include "desktop/msg_form.h"
#include "desktop/tip_mod.h"
#include "desktop/word_frm.h"
#include "effects/system_sound.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

using lexi::CurPos;
using lexi::StudySettings;

class StudyDesktopTest : public StudyWindowTest {
protected:
    void SetUp() override {
        StudyWindowTest::SetUp();
        lexi::sound::setSink([this](const QString&, const QString& theme) {
            if (theme == "window-unminimized")
                ++opened;
        });
    }
    void TearDown() override {
        frmAssist::unload();
        MsgForm::unload();
        WordFrm::unload();
        StudyWindowTest::TearDown();
        lexi::sound::setSink({});
    }
    // Lesson 1, "&Auto" every `seconds`, tips every `tip` seconds closing after `close`.
    void startTips(int seconds, int tip, int close) {
        clickNode("Less_1");
        w->txtAutoSecond->setText(QString::number(seconds));
        w->txtTipNumber->setText(QString::number(tip));
        w->txtCloseTip->setText(QString::number(close));
        w->chkTipWin->setChecked(true);
        w->chkAuto->setChecked(true);
        w->Timer1->stop(); // the test ticks itself
    }
    QString stripEnglish() const {
        return WordFrm::loaded()->clsEng->picEngWord->property("Tag").toString();
    }
    int opened = 0; // tips opened (each plays "RestoreUp")
};

TEST_F(StudyDesktopTest, TheOptionsAtTheirDesignPlaces) {
    EXPECT_EQ(w->chkShowTopWin->text(), "使用浮动窗口");
    EXPECT_EQ(w->chkShowTopWin->geometry(), lexi::pxRect(1320, 165, 1560, 210));
    EXPECT_EQ(w->chkShowTopWin->toolTip(), "需要打开自动设置并设置好恰当时时间间隔");
    EXPECT_EQ(w->chkTipWin->text(), "使用Tip窗口");
    EXPECT_EQ(w->chkTipWin->parentWidget()->objectName(), "Frame5");
    EXPECT_EQ(w->chkTipWin->geometry(), lexi::pxRect(105, 210, 1290, 225));
    EXPECT_FALSE(w->chkShowTopWin->isChecked());
    EXPECT_FALSE(w->chkTipWin->isChecked());
}

TEST_F(StudyDesktopTest, TheBarFollowsTheWordsAndGoesWithTheOption) {
    clickNode("Less_1");
    w->chkShowTopWin->setChecked(true);
    EXPECT_EQ(StudySettings.bFloatBar, -1);
    ASSERT_NE(WordFrm::loaded(), nullptr);
    EXPECT_TRUE(WordFrm::loaded()->isVisible());
    EXPECT_EQ(stripEnglish(), ":> word1");
    EXPECT_EQ(WordFrm::loaded()->clsEng->PicChinese->property("Tag").toString(), "<词1>");
    w->NextWord();
    EXPECT_EQ(stripEnglish(), ":> word2");
    EXPECT_TRUE(WordFrm::loaded()->statusLine().endsWith("WT=[6]     CW=[2]"));
    // Moved, switched off and on: back at the top.
    WordFrm::loaded()->move(50, 300);
    w->chkShowTopWin->setChecked(false);
    lexitest::flushDeletes();
    EXPECT_EQ(WordFrm::loaded(), nullptr);
    w->chkShowTopWin->setChecked(true);
    EXPECT_EQ(WordFrm::loaded()->pos(), QPoint(lexi::px(5475), lexi::px(10)));
    // Closed by hand: the next word opens it again.
    WordFrm::unload();
    lexitest::flushDeletes();
    w->NextWord();
    ASSERT_NE(WordFrm::loaded(), nullptr);
    EXPECT_TRUE(WordFrm::loaded()->isVisible());
    // No word: no bar.
    CurPos.lRow = 0;
    w->ShowWord();
    EXPECT_EQ(WordFrm::loaded(), nullptr);
}

TEST_F(StudyDesktopTest, TipsCloseTheirCloseTimeAfterTheyOpen) {
    // Tips every five seconds. Close time 0: gone at the next tick; 2: two ticks after opening.
    struct Case {
        int close;
        QList<int> shownAt; // ticks after which a tip is on screen
    };
    for (const Case& c : {Case{0, {2, 7, 12}}, Case{2, {2, 3, 7, 8, 12}}}) {
        w->chkAuto->setChecked(false);
        w->chkTipWin->setChecked(false);
        lexitest::flushDeletes();
        startTips(10, 5, c.close);
        QList<int> tipTicks, shownAt;
        for (int tick = 1; tick <= 12; ++tick) {
            const int before = opened;
            w->Timer1Tick();
            if (opened > before)
                tipTicks << tick;
            if (MsgForm::loaded() && MsgForm::loaded()->isVisible())
                shownAt << tick;
        }
        // The first tip comes at the second tick, then every five; a move restarts the count.
        EXPECT_EQ(tipTicks, QList<int>({2, 7, 12})) << c.close;
        EXPECT_EQ(shownAt, c.shownAt) << c.close;
        EXPECT_TRUE(frmAssist::loaded() && frmAssist::loaded()->isVisible());
        EXPECT_EQ(w->labTipMessage->text(), "04->05");
    }
}

TEST_F(StudyDesktopTest, ATipStaysUntilItsCloseTimeThenTheNextOneComes) {
    startTips(10, 8, 3);
    w->Timer1Tick();
    w->Timer1Tick();
    QPointer<MsgForm> first = MsgForm::loaded();
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->labEW->text(), "word1");
    w->Timer1Tick();
    w->Timer1Tick();
    EXPECT_TRUE(first->isVisible());
    w->Timer1Tick(); // three seconds after it opened
    lexitest::flushDeletes();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(MsgForm::loaded(), nullptr);
    for (int i = 0; i < 5; ++i)
        w->Timer1Tick(); // the tenth: the next tip
    EXPECT_NE(MsgForm::loaded(), nullptr);
}

TEST_F(StudyDesktopTest, TipButtonsSkipAndSwitchOff) {
    startTips(10, 5, 2);
    w->Timer1Tick();
    w->Timer1Tick();
    MsgForm* tip = MsgForm::loaded();
    ASSERT_NE(tip, nullptr);
    QTest::mouseClick(tip->picOptions.value(1), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(CurPos.lRow, 2); // skipped to the next word
    tip = MsgForm::loaded();
    QTest::mouseClick(tip->picOptions.value(1), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(CurPos.lRow, 3);
    // The next tick shows the new word's tip; "关上好!!" switches tips off.
    w->Timer1Tick();
    tip = MsgForm::loaded();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->labEW->text(), "word3");
    QTest::mouseClick(tip->picOptions.value(2), Qt::LeftButton, {}, QPoint(5, 5));
    lexitest::flushDeletes();
    EXPECT_EQ(MsgForm::loaded(), nullptr);
    EXPECT_EQ(frmAssist::loaded(), nullptr);
    EXPECT_EQ(StudySettings.bTipOn, 0);
    w->Timer1Tick(); // the tick copies the setting back to the box
    EXPECT_FALSE(w->chkTipWin->isChecked());
}

TEST_F(StudyDesktopTest, MemorisingModeHidesTheWindowAtEveryTick) {
    startTips(10, 5, 0);
    w->chkShowTopWin->setChecked(true);
    w->chkRemberWord->setChecked(true);
    for (int i = 0; i < 3; ++i) {
        w->show();
        w->Timer1Tick();
        EXPECT_FALSE(w->isVisible()) << i;
    }
    // With the bar alone, too.
    w->chkTipWin->setChecked(false);
    w->show();
    w->Timer1Tick();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(frmAssist::loaded(), nullptr);
}

TEST_F(StudyDesktopTest, ASkipArrivingDuringATickWaitsForTheNextTick) {
    startTips(10, 5, 2);
    w->chkShowTopWin->setChecked(true);
    w->Timer1Tick();
    w->Timer1Tick();
    MsgForm* tip = MsgForm::loaded();
    ASSERT_NE(tip, nullptr);
    const int row = CurPos.lRow;
    // The skip button's release is still queued when the next tick starts; the tick lets it
    // run (the bar's second) while it is itself running.
    QWidget* skip = tip->picOptions.value(1);
    const QPointF at(5, 5);
    QCoreApplication::postEvent(skip,
                                new QMouseEvent(QEvent::MouseButtonPress, at, skip->mapToGlobal(at),
                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(skip, new QMouseEvent(QEvent::MouseButtonRelease, at,
                                                      skip->mapToGlobal(at), Qt::LeftButton,
                                                      Qt::NoButton, Qt::NoModifier));
    w->Timer1Tick();
    EXPECT_EQ(CurPos.lRow, row);
    EXPECT_EQ(StudySettings.iAutoLeft, 0);
    w->Timer1Tick();
    EXPECT_EQ(CurPos.lRow, row + 1);
}

TEST_F(StudyDesktopTest, MemorisingModeGivesTheWindowBackWhenBarAndAssistantGo) {
    // Tips on, bar off: hidden while the assistant is there.
    startTips(10, 5, 2);
    w->chkRemberWord->setChecked(true);
    w->Timer1Tick();
    w->Timer1Tick();
    EXPECT_FALSE(w->isVisible());
    MsgForm* tip = MsgForm::loaded();
    ASSERT_NE(tip, nullptr);
    QTest::mouseClick(tip->picOptions.value(2), Qt::LeftButton, {}, QPoint(5, 5)); // "关上好!!"
    EXPECT_TRUE(w->isVisible());
    w->Timer1Tick();
    EXPECT_TRUE(w->isVisible());

    // "关闭->定时提示Tip" from the assistant's menu: the next tick takes the assistant away.
    w->chkTipWin->setChecked(true);
    StudySettings.iTipLeft = 0;
    w->Timer1Tick();
    ASSERT_TRUE(frmAssist::loaded() && frmAssist::loaded()->isVisible());
    EXPECT_FALSE(w->isVisible());
    StudySettings.bTipOn = 0;
    w->Timer1Tick();
    EXPECT_EQ(frmAssist::loaded(), nullptr);
    EXPECT_TRUE(w->isVisible());

    // The bar closed by hand, with nothing else on the desktop.
    w->chkShowTopWin->setChecked(true);
    w->Timer1Tick();
    EXPECT_FALSE(w->isVisible());
    WordFrm::unload();
    EXPECT_TRUE(w->isVisible());
    w->Timer1Tick(); // a bar loaded but not shown hides nothing
    EXPECT_TRUE(w->isVisible());
}

TEST_F(StudyDesktopTest, LearnedUnloadsOnlyItsOwnTip) {
    startTips(10, 5, 2);
    w->Timer1Tick();
    w->Timer1Tick();
    QPointer<MsgForm> first = MsgForm::loaded();
    ASSERT_FALSE(first.isNull());
    // The next tip opens while the button's handler lets messages run.
    QMetaObject::invokeMethod(
        w,
        [] {
            crlTipMod::ShowWordTip(0, frmAssist::loaded(), frmAssist::loaded(), "next", "[nekst]",
                                   "下一个");
        },
        Qt::QueuedConnection);
    QTest::mouseClick(first->picOptions.value(0), Qt::LeftButton, {}, QPoint(5, 5));
    lexitest::flushDeletes();
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(MsgForm::loaded(), nullptr);
    EXPECT_EQ(MsgForm::loaded()->labEW->text(), "next");
}

TEST_F(StudyDesktopTest, TipsOffBeforeTheAssistantsAnimationLetsATickRun) {
    startTips(10, 5, 2);
    w->Timer1Tick();
    w->Timer1Tick();
    MsgForm* tip = MsgForm::loaded();
    ASSERT_NE(tip, nullptr);
    // A tick due to open the next tip is waiting when "关上好!!" is released.
    StudySettings.iTipLeft = 0;
    QMetaObject::invokeMethod(
        w, [this] { w->Timer1Tick(); }, Qt::QueuedConnection);
    const int before = opened;
    QTest::mouseClick(tip->picOptions.value(2), Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents();
    lexitest::flushDeletes();
    EXPECT_EQ(opened, before); // no tip flashed up after the learner switched them off
    EXPECT_EQ(StudySettings.bTipOn, 0);
    EXPECT_EQ(MsgForm::loaded(), nullptr);
    EXPECT_EQ(frmAssist::loaded(), nullptr);
}
