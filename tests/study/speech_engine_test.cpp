// The speech queue handing its items to an engine: what is spoken, with which voice, in which
// order and at which pace, through the real queue and voice frame, against a fake engine.
#include "platform/dialogs.h"
#include "platform/study_timers.h"
#include "speech/speech_engine.h"
#include "study/speech_queue.h"
#include "study/voice_options.h"
#include "tests/support/fake_speech_engine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using lexi::VoiceOrder;
using lexitest::FakeSpeechEngine;

namespace {

void setPlaces(int32_t a, int32_t b, int32_t c, int32_t d) {
    VoiceOrder(1) = a;
    VoiceOrder(2) = b;
    VoiceOrder(3) = c;
    VoiceOrder(4) = d;
}

constexpr const char* kWordVoice = "English (America)";
constexpr const char* kChineseVoice = "Chinese (Mandarin, latin as English)";

QString said(const char* voice, const QString& text) {
    return QString::fromUtf8(voice) + ": " + text;
}

} // namespace

class SpeechHandOver : public ::testing::Test {
protected:
    void SetUp() override {
        setPlaces(0, 0, 0, 0);
        lexi::bVoiceReady = 0;
        lexi::setVoiceLoadValues(settings);
        settings.bReadNewWord = -1;
        settings.bReadLetters = -1;
        settings.bReadChinese = 0;
        timer1.setInterval(1000);
        lexi::setStudyTimers(&timer1, speech.Timer2());
        chkStartVoice = new QCheckBox(&page);
        txtSpeakWord = new QLineEdit(QStringLiteral("5"), &page);
        frame = new lexi::VoiceFrame(speech, &page);
        frame->attachStartVoice(chkStartVoice, txtSpeakWord, new QLabel("cat", &page),
                                new QLabel("猫", &page));
        lexi::setSpeechEngine(std::move(owned));
    }
    void TearDown() override {
        setPlaces(0, 0, 0, 0);
        lexi::bVoiceReady = 0;
        lexi::setSpeechSwitchedOn(false);
        lexi::setSpeechEngine(nullptr);
        lexi::setStudyTimers(nullptr, nullptr);
    }
    // The window's loading with speech switched on.
    void loadWithSpeech() {
        lexi::setSpeechSwitchedOn(true);
        frame->InitVoiceOption();
        ASSERT_EQ(lexi::bVoiceReady, -1);
    }
    // Timer2's timeout, as its period would run it.
    void pace(int calls) {
        for (int i = 0; i < calls; ++i)
            speech.paceTick();
    }

    std::unique_ptr<FakeSpeechEngine> owned = std::make_unique<FakeSpeechEngine>();
    FakeSpeechEngine& engine = *owned;
    lexi::StudySettingsRecord settings;
    QTimer timer1;
    lexi::SpeechQueue speech{settings, &timer1};
    QWidget page;
    QCheckBox* chkStartVoice;
    QLineEdit* txtSpeakWord;
    lexi::VoiceFrame* frame;
    lexi::DialogScript dialogs;
};

TEST_F(SpeechHandOver, SpeechOffByDefaultHandsNothingOverAndListsNoVoices) {
    frame->InitVoiceOption(); // not switched on: an engine being there changes nothing
    EXPECT_EQ(lexi::bVoiceReady, 0);
    EXPECT_FALSE(chkStartVoice->isEnabled());
    EXPECT_FALSE(chkStartVoice->isChecked());
    EXPECT_EQ(frame->VoiceCB->count(), 0);
    EXPECT_EQ(frame->Combo1->count(), 0);
    EXPECT_EQ(frame->Combo3->count(), 0);
    EXPECT_TRUE(dialogs.texts().isEmpty());

    speech.AddSpeakMessage("cat", "猫");
    pace(40);
    EXPECT_TRUE(engine.spoken.isEmpty());
    // Timer2 keeps no period: it is an enabled flag only.
    EXPECT_GT(speech.Timer2()->interval(), 1000 * 1000);
}

TEST_F(SpeechHandOver, SwitchedOnTheListsOfferTheEnginesVoicesWithTheDefaultsChosen) {
    loadWithSpeech();
    EXPECT_TRUE(chkStartVoice->isEnabled());
    EXPECT_FALSE(frame->isVisible());
    ASSERT_EQ(frame->VoiceCB->count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(frame->VoiceCB->item(i)->text(), engine.voices()[i].name);
        EXPECT_EQ(frame->VoiceCB->item(i)->data(Qt::UserRole).toInt(), i);
    }
    for (QComboBox* list : {frame->Combo1, frame->Combo2, frame->Combo3})
        EXPECT_EQ(list->count(), 4);
    EXPECT_EQ(frame->Combo1->currentText(), kWordVoice);
    EXPECT_EQ(frame->Combo2->currentText(), kWordVoice);
    EXPECT_EQ(frame->Combo3->currentText(), kChineseVoice);
    EXPECT_EQ(settings.iWordVoice, 1);
    EXPECT_EQ(settings.iLetterVoice, 1);
    EXPECT_EQ(settings.iChineseVoice, 3);
    for (QComboBox* order : {frame->Combo4, frame->Combo5, frame->Combo6, frame->Combo7})
        EXPECT_EQ(order->count(), 4);
    EXPECT_EQ(speech.Timer2()->interval(), lexi::SpeechQueue::kPaceMs);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(SpeechHandOver, NewYorkAsAWordHoldsTheQueueForEightCallsThenTheMeaningIsSpoken) {
    loadWithSpeech();
    setPlaces(1, 2, -1, -1);
    settings.bReadChinese = -1;
    speech.AddSpeakMessage("New York", "纽约");
    // The first item is taken by the tick AddSpeakMessage runs; the meaning waits.
    EXPECT_EQ(engine.spoken, QStringList({said(kWordVoice, "New York")}));
    EXPECT_EQ(speech.queue().WordCount(), 1);
    EXPECT_TRUE(speech.Timer2()->isActive());

    pace(7);
    EXPECT_EQ(engine.spoken.size(), 1);
    engine.finish();
    pace(1); // the eighth call ends the hold
    EXPECT_EQ(engine.spoken.size(), 1);
    EXPECT_EQ(speech.CurSpeak().SpeakCount, 0);
    pace(1);
    EXPECT_EQ(engine.spoken,
              QStringList({said(kWordVoice, "New York"), said(kChineseVoice, "纽约")}));
    EXPECT_EQ(engine.cutOff, 0);
    // "纽约" counts no word of letters, so it holds nothing: with nothing waiting the pacer
    // stops until AddSpeakMessage enables it again.
    EXPECT_EQ(speech.CurSpeak().SpeakCount, 0);
    EXPECT_FALSE(speech.Timer2()->isActive());
    speech.AddSpeakMessage("cat", "猫");
    EXPECT_TRUE(speech.Timer2()->isActive());
    EXPECT_EQ(engine.spoken.last(), said(kWordVoice, "cat"));
}

TEST_F(SpeechHandOver, TheOrderListsAtFirstSayTheWordThenSpellIt) {
    loadWithSpeech();
    speech.AddSpeakMessage("cat", "猫"); // the meaning is not read unless asked for
    EXPECT_EQ(speech.queue().WordCount(), 1);
    pace(4);
    engine.finish();
    pace(1);
    EXPECT_EQ(engine.spoken, QStringList({said(kWordVoice, "cat"), said(kWordVoice, "c a t ")}));
}

TEST_F(SpeechHandOver, AllFourPlacesOnTheLettersSpellThemFourTimesWithTheLetterVoice) {
    loadWithSpeech();
    setPlaces(0, 0, 0, 0);
    frame->Combo2->setCurrentIndex(0); // letters in British English
    EXPECT_EQ(settings.iLetterVoice, 0);
    speech.AddSpeakMessage("cat", "猫");
    EXPECT_EQ(speech.queue().WordCount(), 3);
    // Three letters hold the queue for twelve calls each; no item is handed over twice.
    for (int item = 1; item <= 4; ++item) {
        EXPECT_EQ(engine.spoken.size(), item);
        pace(12);
        engine.finish();
        if (item < 4)
            pace(1);
    }
    const QString letters = "English (Great Britain): c a t ";
    EXPECT_EQ(engine.spoken, QStringList({letters, letters, letters, letters}));
    EXPECT_EQ(engine.cutOff, 0);
}

TEST_F(SpeechHandOver, AnItemTakenWhileTheLastIsStillSpokenCutsItOffNeverDoublesIt) {
    loadWithSpeech();
    setPlaces(1, 1, -1, -1);
    speech.AddSpeakMessage("go", "去");
    pace(5); // "go" held four calls; the fifth takes the second "go" while the first still sounds
    EXPECT_EQ(engine.spoken, QStringList({said(kWordVoice, "go"), said(kWordVoice, "go")}));
    EXPECT_EQ(engine.cutOff, 1);
    EXPECT_EQ(engine.state(), lexi::SpeechState::Speaking);
}

TEST_F(SpeechHandOver, PacingNeverStartsTheAutoSecondAfresh) {
    loadWithSpeech();
    timer1.start();
    setPlaces(1, -1, -1, -1);
    speech.AddSpeakMessage("cat", "猫");
    const int before = timer1.timerId();
    pace(3);
    // Timer1 kept running through the pacing calls (a restart gives it a new id).
    EXPECT_TRUE(timer1.isActive());
    EXPECT_EQ(timer1.timerId(), before);
}

// The test speaks its two phrases one after the other and says in the frame how far it got;
// no box asks anything.
TEST_F(SpeechHandOver, TheVoiceTestSpeaksItsTwoPhrasesInTurnAndSaysSoInTheFrame) {
    loadWithSpeech();
    speech.speakNow("cat", 1); // still sounding: the test's phrase cuts it off
    QTest::mouseClick(frame->commandTestVoice, Qt::LeftButton);
    EXPECT_EQ(engine.cutOff, 1);
    engine.spoken.removeFirst();
    EXPECT_EQ(engine.spoken, QStringList({said(kWordVoice, "Test Voice")}));
    EXPECT_EQ(frame->labTestResult->text(), "正在读 [Test Voice] ...");
    engine.finish(); // the English phrase heard to its end: the Chinese one follows
    EXPECT_EQ(engine.spoken, QStringList({said(kWordVoice, "Test Voice"),
                                          said(kChineseVoice, "Test Voice测试中英文语音")}));
    EXPECT_EQ(engine.cutOff, 1);
    EXPECT_EQ(frame->labTestResult->text(), "正在读 [Test Voice测试中英文语音] ...");
    engine.finish();
    EXPECT_TRUE(frame->labTestResult->text().startsWith("读完了"));
    // Each line it shows is whole in the frame.
    EXPECT_LE(
        QFontMetrics(frame->labTestResult->font()).horizontalAdvance(frame->labTestResult->text()),
        frame->labTestResult->width());
    EXPECT_EQ(engine.spoken.size(), 2);
    EXPECT_TRUE(dialogs.texts().isEmpty());
    // Clicked again, it starts over.
    QTest::mouseClick(frame->commandTestVoice, Qt::LeftButton);
    EXPECT_EQ(engine.spoken.size(), 3);
    EXPECT_EQ(frame->labTestResult->text(), "正在读 [Test Voice] ...");
}

TEST_F(SpeechHandOver, AFailedEngineIsTheErrorTheVoiceTestReports) {
    loadWithSpeech();
    engine.fail();
    QTest::mouseClick(frame->commandTestVoice, Qt::LeftButton);
    EXPECT_TRUE(engine.spoken.isEmpty());
    EXPECT_EQ(dialogs.texts(), QStringList({"出现错误,不能正常使用语音功能,请重新安装语音部分:"}));
    // Failing while it speaks: said the same way, once.
    engine.finish();
    QTest::mouseClick(frame->commandTestVoice, Qt::LeftButton);
    engine.fail();
    EXPECT_EQ(dialogs.texts().size(), 2);
    EXPECT_EQ(dialogs.texts().last(), "出现错误,不能正常使用语音功能,请重新安装语音部分:");
    EXPECT_TRUE(frame->labTestResult->text().isEmpty());
}

TEST_F(SpeechHandOver, EveryVoiceNameAndOrderShowsWholeInItsList) {
    lexi::setSpeechEngine(std::make_unique<FakeSpeechEngine>(
        QList<lexi::SpeechVoice>{{"English (America)", false},
                                 {"English (Received Pronunciation)", false},
                                 {"Chinese (Mandarin, latin as English)", true},
                                 {"Chinese (Cantonese, latin as Jyutping)", true}}));
    loadWithSpeech();
    page.resize(400, 500);
    page.show();
    chkStartVoice->setChecked(true);
    ASSERT_TRUE(frame->isVisible());
    for (QComboBox* list : {frame->Combo1, frame->Combo2, frame->Combo3, frame->Combo4,
                            frame->Combo5, frame->Combo6, frame->Combo7}) {
        for (int i = 0; i < list->count(); ++i) {
            list->setCurrentIndex(i);
            // What the closed list draws is its whole current name.
            QStyleOptionComboBox option;
            option.initFrom(list);
            option.currentText = list->currentText();
            const QRect room = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                             QStyle::SC_ComboBoxEditField, list);
            EXPECT_LE(QFontMetrics(list->font()).horizontalAdvance(list->currentText()),
                      room.width())
                << list->currentText().toStdString();
            EXPECT_GE(list->font().pointSizeF(), 7);
            EXPECT_LE(list->geometry().right(), frame->contentsRect().right());
        }
    }
}

TEST(SpeechSwitchedOn, WithoutVoicesOrEngineTheLearnerIsToldOnceAndSpeechStaysOff) {
    for (const bool withEngine : {true, false}) {
        lexi::StudySettingsRecord settings;
        lexi::SpeechQueue speech{settings};
        QWidget page;
        auto* chk = new QCheckBox(&page);
        auto* frame = new lexi::VoiceFrame(speech, &page);
        frame->attachStartVoice(chk, new QLineEdit("5", &page), nullptr, nullptr);
        auto silent = std::make_unique<FakeSpeechEngine>(QList<lexi::SpeechVoice>());
        FakeSpeechEngine* engine = silent.get();
        lexi::setSpeechEngine(withEngine ? std::move(silent) : nullptr);
        lexi::setSpeechSwitchedOn(true);
        lexi::DialogScript dialogs;
        frame->InitVoiceOption();
        ASSERT_EQ(dialogs.texts().size(), 1);
        EXPECT_TRUE(dialogs.texts()[0].startsWith("语音功能已经打开,但是现在不能使用:\n"));
        EXPECT_TRUE(dialogs.texts()[0].contains(withEngine ? "没有语音" : "没有语音引擎"));
        EXPECT_EQ(lexi::bVoiceReady, 0);
        EXPECT_FALSE(chk->isEnabled());
        EXPECT_EQ(frame->VoiceCB->count(), 0);
        if (withEngine) {
            settings.bReadNewWord = -1;
            VoiceOrder(1) = 1;
            speech.AddSpeakMessage("cat", "猫");
            EXPECT_TRUE(engine->spoken.isEmpty());
            VoiceOrder(1) = 0;
        }
        lexi::setSpeechSwitchedOn(false);
        lexi::setSpeechEngine(nullptr);
    }
}
