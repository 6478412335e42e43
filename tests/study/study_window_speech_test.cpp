// The study window with speech: off by default as it always was; switched on, the voice lists,
// the bar menu's speech entries, the tip's word and the double-click's letters reach the engine.
#include "study_window_fixture.h"

#include "desktop/bar_menu.h"
#include "desktop/frm_assist.h"
#include "desktop/msg_form.h"
#include "effects/system_sound.h"
#include "speech/speech_engine.h"
#include "study/speech_queue.h"
#include "study/voice_options.h"
#include "tests/support/fake_speech_engine.h"
#include "tests/support/real_events.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using lexi::StudySettings;

namespace {

const QStringList kSpeechOff = {"!!!语音功能不能使用", "!!!语音功能不能使用", "!!!语音功能不能使用",
                                "!!!语音功能不能使用"};

QStringList speechEntries() {
    return lexi::barMenuEntries().mid(5, 4);
}

} // namespace

class StudySpeechOff : public StudyWindowTest {
protected:
    void SetUp() override {
        // An engine that is there but not switched on changes nothing.
        lexi::setSpeechEngine(std::make_unique<lexitest::FakeSpeechEngine>());
        StudyWindowTest::SetUp();
    }
    void TearDown() override {
        StudyWindowTest::TearDown();
        lexi::setSpeechEngine(nullptr);
    }
};

TEST_F(StudySpeechOff, ADefaultStartHasSpeechDisabledAndTheMenuSaysItCannotBeUsed) {
    EXPECT_EQ(lexi::bVoiceReady, 0);
    EXPECT_FALSE(w->voiceReady());
    EXPECT_FALSE(w->chkStartVoice->isEnabled());
    EXPECT_FALSE(w->chkStartVoice->isChecked());
    EXPECT_TRUE(w->framVoice->isHidden());
    EXPECT_EQ(w->framVoice->VoiceCB->count(), 0);
    EXPECT_EQ(w->framVoice->Combo1->count(), 0);
    EXPECT_EQ(speechEntries(), kSpeechOff);
    EXPECT_EQ(w->Timer2->interval(), std::numeric_limits<int>::max());
    StudySettings.bReadOnDblClick = -1;
    clickNode("Less_1");
    QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(700, 300));
    EXPECT_TRUE(static_cast<lexitest::FakeSpeechEngine*>(lexi::speechEngine())->spoken.isEmpty());
}

class StudySpeechOn : public StudyWindowTest {
protected:
    void SetUp() override {
        auto owned = std::make_unique<lexitest::FakeSpeechEngine>();
        engine = owned.get();
        lexi::setSpeechEngine(std::move(owned));
        lexi::setSpeechSwitchedOn(true);
        lexi::sound::setSink([](const QString&, const QString&) {});
        StudyWindowTest::SetUp();
    }
    void TearDown() override {
        frmAssist::unload();
        MsgForm::unload();
        StudyWindowTest::TearDown();
        lexi::bVoiceReady = 0;
        lexi::setSpeechSwitchedOn(false);
        lexi::setSpeechEngine(nullptr);
        lexi::sound::setSink({});
    }
    lexitest::FakeSpeechEngine* engine = nullptr;
};

TEST_F(StudySpeechOn, SpeechIsReadyTheVoicesListedAndTheMenuOffersItsEntries) {
    EXPECT_EQ(lexi::bVoiceReady, -1);
    EXPECT_TRUE(w->voiceReady());
    EXPECT_TRUE(w->chkStartVoice->isEnabled());
    EXPECT_FALSE(w->chkStartVoice->isChecked());
    EXPECT_EQ(StudySettings.bVoiceOn, 0);
    EXPECT_EQ(w->framVoice->VoiceCB->count(), 4);
    EXPECT_EQ(w->framVoice->Combo1->currentText(), "English (America)");
    EXPECT_EQ(w->framVoice->Combo3->currentText(), "Chinese (Mandarin, latin as English)");
    EXPECT_EQ(speechEntries(), QStringList({"关闭->读新单词", "打开->当Tip时读单词",
                                            "关闭->当读单词时读字母", "打开->当双击窗口时读字母"}));
    // Ticking spoken repetition with Auto on speaks the shown word at once.
    clickNode("Less_1");
    w->chkAuto->setChecked(true);
    w->Timer1->stop();
    w->chkStartVoice->setChecked(true);
    EXPECT_FALSE(w->framVoice->isHidden());
    ASSERT_FALSE(engine->spoken.isEmpty());
    EXPECT_EQ(engine->spoken.first(), "English (America): word1"); // the word, then its letters
    // Every control of the frame, the voice test's line included, inside the tab that shows it.
    w->SSTab1->setCurrentIndex(2);
    ASSERT_NO_FATAL_FAILURE(lexitest::showExposed(w));
    // A few pixels to spare: the tab bar of a desktop's style can be taller than here.
    const QRect tab = w->optionsTab->rect().adjusted(0, 0, 0, -4);
    for (QWidget* child : w->framVoice->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isHidden()) {
            const QRect onTab(child->mapTo(w->optionsTab, QPoint(0, 0)), child->size());
            EXPECT_TRUE(tab.contains(onTab)) << child->objectName().toStdString();
        }
    }
}

TEST_F(StudySpeechOn, ADoubleClickSpellsTheWordOnlyWhenItsMenuEntryIsOn) {
    clickNode("Less_1");
    QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(700, 300));
    EXPECT_TRUE(engine->spoken.isEmpty());
    StudySettings.bReadOnDblClick = -1;
    QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(700, 300));
    EXPECT_EQ(engine->spoken, QStringList({"English (America): w o r d 1 "}));
}

TEST_F(StudySpeechOn, ATipSpeaksItsWordWhenItsMenuEntryIsOn) {
    clickNode("Less_1");
    w->txtAutoSecond->setText("10");
    w->txtTipNumber->setText("1");
    w->chkTipWin->setChecked(true);
    w->chkAuto->setChecked(true);
    w->Timer1->stop();
    // Tips every second: one opens within two ticks.
    const auto tickUntilTip = [this] {
        for (int tick = 0; tick < 2 && !MsgForm::loaded(); ++tick)
            w->Timer1Tick();
        return MsgForm::loaded() != nullptr;
    };
    ASSERT_TRUE(tickUntilTip());
    EXPECT_TRUE(engine->spoken.isEmpty());
    MsgForm::unload();
    lexitest::flushDeletes();
    StudySettings.bReadOnTip = -1;
    ASSERT_TRUE(tickUntilTip());
    EXPECT_EQ(engine->spoken, QStringList({"English (America): word1"}));
}
