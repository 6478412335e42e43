// The study window opening the knowledge manager while tips are on, and its controls as a
// screen reader finds them.
#include "study_window_fixture.h"

#include "desktop/frm_assist.h"
#include "desktop/msg_form.h"
#include "manager/frm_knowledge.h"

#include <QCheckBox>
#include <QPointer>
#include <QTimer>

using lexi::StudySettings;

class StudyManagerTest : public StudyWindowTest {
protected:
    void TearDown() override {
        frmAssist::unload();
        MsgForm::unload();
        StudyWindowTest::TearDown();
    }
};

TEST_F(StudyManagerTest, TipsAreSwitchedOffWhileTheManagerIsOpenAndBackAfterwards) {
    addAccount("amy", "pw");
    login("amy", "pw");
    ASSERT_TRUE(lexi::app().knowledge);
    clickNode("Less_1");
    w->txtAutoSecond->setText("10");
    w->txtTipNumber->setText("1");
    w->txtCloseTip->setText("3");
    w->chkTipWin->setChecked(true);
    w->chkAuto->setChecked(true);
    w->Timer1->stop(); // the test ticks itself
    for (int tick = 0; tick < 3 && !MsgForm::loaded(); ++tick)
        w->Timer1Tick();
    ASSERT_NE(MsgForm::loaded(), nullptr);
    ASSERT_NE(frmAssist::loaded(), nullptr);

    struct Seen {
        bool managerShown = false;
        bool tipLoaded = true;
        bool assistantLoaded = true;
        bool boxTicked = true;
        bool timerRunning = true;
    } seen;
    // Closing the tip may let waiting events run before the manager opens: look until it is
    // there (the test's own end stops it after a while at the latest).
    QTimer look;
    int looks = 0;
    QObject::connect(&look, &QTimer::timeout, [&] {
        frmKnowLedge* manager = frmKnowLedge::loaded();
        if ((!manager || !manager->isVisible()) && ++looks < 500)
            return;
        look.stop();
        seen.managerShown = manager && manager->isVisible();
        seen.tipLoaded = MsgForm::loaded() != nullptr;
        seen.assistantLoaded = frmAssist::loaded() != nullptr;
        seen.boxTicked = w->chkTipWin->isChecked();
        seen.timerRunning = w->Timer1->isActive();
        if (manager)
            manager->comdNoSaveExitClick();
    });
    look.start(10);
    w->Timer1->start(); // as when the learner works with "&Auto" ticked
    clickNode("User_KnowLedge");

    EXPECT_TRUE(seen.managerShown);
    EXPECT_FALSE(seen.tipLoaded) << "no frozen tip over the manager";
    EXPECT_FALSE(seen.assistantLoaded) << "no frozen assistant over the manager";
    EXPECT_FALSE(seen.boxTicked);
    EXPECT_FALSE(seen.timerRunning);
    // Afterwards the box, the setting and the timer are as they were.
    EXPECT_TRUE(w->chkTipWin->isChecked());
    EXPECT_EQ(StudySettings.bTipOn, -1);
    EXPECT_TRUE(w->Timer1->isActive());
    w->Timer1->stop();
}

TEST_F(StudyManagerTest, EveryControlALearnerUsesHasAnAccessibleName) {
    EXPECT_EQ(lexitest::unnamedControls(w), QStringList());
    frmLogin* newUser = frmLogin::load();
    EXPECT_EQ(lexitest::unnamedControls(newUser), QStringList());
}
