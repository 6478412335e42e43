/*
 * Tests the frame of voice options against a shared settings record, a speech queue and a checkbox
 * for spoken repetition, with no speech engine. The fixture zeroes the four order slots, loads the
 * record's starting values, and builds a shown page holding the checkbox, its seconds box, and the
 * word and meaning labels the frame reads from. Ticking the checkbox flows through the frame into
 * the record and the queue. The tests then check the design layout, what the lists and boxes write
 * back, and how the voice test reports a missing engine.
 */
#include "platform/dialogs.h"
#include "platform/study_timers.h"
#include "platform/twips.h"
#include "study/speech_queue.h"
#include "study/voice_options.h"
#include "tests/support/dialog_check.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using lexi::VoiceFrame;
using lexi::VoiceOrder;

class VoiceOptions : public ::testing::Test {
protected:
    // Zeroing the order slots before the frame is built lets the next tests show that building the
    // frame fills them, not an earlier test.
    void SetUp() override {
        for (int i = 1; i <= 4; ++i)
            VoiceOrder(i) = 0;
        lexi::setVoiceLoadValues(settings);
        page.resize(300, 420);
        chkStartVoice = new QCheckBox(&page);
        txtSpeakWord = new QLineEdit(QStringLiteral("5"), &page);
        frame = new VoiceFrame(speech, &page);
        // The "cat" label is the shown word that a tick with Auto on hands to the queue. The "猫"
        // label is the meaning, which the default order does not read.
        frame->attachStartVoice(chkStartVoice, txtSpeakWord,
                                new QLabel(QStringLiteral("cat"), &page),
                                new QLabel(QStringLiteral("猫"), &page));
        // The page is shown so that the frame's isVisible answers for the frame's own hidden state
        // alone.
        page.show();
    }
    void TearDown() override {
        for (int i = 1; i <= 4; ++i)
            VoiceOrder(i) = 0;
        // Clears the timers one test installs, so that no later test finds a pointer to that
        // test's local timer.
        lexi::setStudyTimers(nullptr, nullptr);
    }

    lexi::StudySettingsRecord settings;
    // Declared after settings so that the record already exists when the queue is built from it.
    lexi::SpeechQueue speech{settings};
    QWidget page;
    QCheckBox* chkStartVoice;
    QLineEdit* txtSpeakWord;
    VoiceFrame* frame;
};

TEST_F(VoiceOptions, ControlsHaveTheirNamesPlacesAndDesignValues) {
    EXPECT_EQ(frame->objectName(), "framVoice");
    EXPECT_EQ(frame->title(), "语音引擎");
    // pxRect converts the design's units, so these numbers read as the layout's values rather than
    // pixels.
    EXPECT_EQ(frame->geometry(), lexi::pxRect(75, 1950, 4125, 3780));
    EXPECT_FALSE(frame->isVisible());
    struct Box {
        const char* name;
        const char* text;
        bool ticked, enabled;
    };
    const Box boxes[] = {
        {"CheckReadNewWord", "读新单词", true, true},
        {"CheckReadChinese", "读中文意思", false, true},
        {"CheckReadABC", "当读单词时读字母", true, true},
        {"CheckDBClick", "当双击窗口时读字母和单词", true, false},
        {"CheckTip", "当Tip时读单词", true, false},
        {"chkLockProgram", "发音时锁定程序", false, true},
    };
    for (const Box& b : boxes) {
        auto* box = frame->findChild<QCheckBox*>(b.name);
        ASSERT_NE(box, nullptr) << b.name;
        EXPECT_EQ(box->text(), QString::fromUtf8(b.text));
        EXPECT_EQ(box->isChecked(), b.ticked) << b.name;
        EXPECT_EQ(box->isEnabled(), b.enabled) << b.name;
    }
    for (int i = 1; i <= 7; ++i)
        EXPECT_NE(frame->findChild<QComboBox*>(QString("Combo%1").arg(i)), nullptr) << i;
    EXPECT_EQ(frame->Combo6->toolTip(), "发音顺序3");
    EXPECT_EQ(frame->Combo1->count(), 0);
    EXPECT_EQ(frame->commandTestVoice->text(), "Test Voice ");
    // The voice lists across the frame; the order lists side by side on a row below them, and
    // the rest moved down by that row.
    EXPECT_EQ(frame->Combo1->geometry(), lexi::pxRect(1005, 180, 2985, 315));
    EXPECT_EQ(frame->Combo3->geometry(), lexi::pxRect(1005, 840, 2985, 315));
    // The lists sit 832 units apart and are 802 wide, leaving a gap of 30. Combo4 starts at 660,
    // Combo5 at 1492, Combo6 at 2324 and Combo7 at 3156.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(frame->findChild<QComboBox*>(QString("Combo%1").arg(i + 4))->geometry(),
                  lexi::pxRect(660 + i * 832, 1170, 802, 315));
    // The 270 added here and below is the height of the new row of order lists.
    EXPECT_EQ(frame->CheckReadABC->pos(), lexi::pxRect(135, 1485 + 270, 0, 0).topLeft());
    EXPECT_EQ(frame->commandTestVoice->geometry(), lexi::pxRect(2370, 2790 + 270, 1560, 300));
}

TEST_F(VoiceOptions, TheOrderListsStartOnKindsOfTheirOwnAndTheSlidersWhereSpeechIsHeard) {
    QStringList shown;
    for (QComboBox* order : {frame->Combo4, frame->Combo5, frame->Combo6, frame->Combo7})
        shown << order->currentText();
    EXPECT_EQ(shown, QStringList({"单词", "字母", "中文", "不读"}));
    // The lists are what the queue speaks: the word, its letters, the meaning, nothing.
    EXPECT_EQ(VoiceOrder(1), 1);
    EXPECT_EQ(VoiceOrder(2), 0);
    EXPECT_EQ(VoiceOrder(3), 2);
    EXPECT_EQ(VoiceOrder(4), 3);
    // Full volume, the usual speed: neither at the far left.
    EXPECT_EQ(frame->VolumeSldr->value(), frame->VolumeSldr->maximum());
    // Integer midpoint, so a range of 0..9 would give 4. The next check rules out a range so
    // narrow that the midpoint is the minimum.
    EXPECT_EQ(frame->RateSldr->value(),
              (frame->RateSldr->minimum() + frame->RateSldr->maximum()) / 2);
    EXPECT_GT(frame->RateSldr->value(), frame->RateSldr->minimum());
}

TEST_F(VoiceOptions, LoadingLeavesSpokenRepetitionOffDisabledAndTheFrameHidden) {
    settings.bVoiceOn = 0;
    settings.iSpeakSeconds = 0;
    settings.iSpeakLeft = 0;
    frame->InitVoiceOption();
    EXPECT_FALSE(chkStartVoice->isChecked());
    EXPECT_FALSE(chkStartVoice->isEnabled());
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(settings.bVoiceOn, 0);
    // A saved zero comes back as 5 seconds, both for the interval and for what is left of it.
    EXPECT_EQ(settings.iSpeakSeconds, 5);
    EXPECT_EQ(settings.iSpeakLeft, 5);
    EXPECT_EQ(speech.queue().WordCount(), 0);
}

TEST_F(VoiceOptions, TickingShowsTheFrameAndWithAutoOnQueuesTheShownWord) {
    txtSpeakWord->setText("12");
    settings.bAutoOn = -1;
    chkStartVoice->setChecked(true);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(settings.bVoiceOn, -1);
    // The typed 12 is taken into both fields on the tick.
    EXPECT_EQ(settings.iSpeakSeconds, 12);
    EXPECT_EQ(settings.iSpeakLeft, 12);
    // The word and its letters for "cat" (the meaning is not read); the first is taken at once.
    EXPECT_EQ(speech.queue().WordCount(), 1);
    EXPECT_EQ(speech.CurSpeak().Word, "cat");

    chkStartVoice->setChecked(false);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(settings.bVoiceOn, 0);

    settings.bAutoOn = 0;
    speech.queue().Clear();
    // Empty text reads as 0 seconds, and with Auto off nothing is queued.
    txtSpeakWord->setText("");
    chkStartVoice->setChecked(true);
    EXPECT_EQ(speech.queue().WordCount(), 0);
    EXPECT_EQ(settings.iSpeakSeconds, 0);
}

TEST_F(VoiceOptions, OptionBoxesSetTheirFlagsAndOrderListsSetTheOrder) {
    struct Case {
        QCheckBox* box;
        // A pointer to a member lets one loop check each box against its own flag. The flag is -1
        // when ticked and 0 when cleared.
        int16_t lexi::StudySettingsRecord::*flag;
    };
    const Case cases[] = {
        {frame->CheckReadNewWord, &lexi::StudySettingsRecord::bReadNewWord},
        {frame->CheckReadChinese, &lexi::StudySettingsRecord::bReadChinese},
        {frame->CheckReadABC, &lexi::StudySettingsRecord::bReadLetters},
        {frame->CheckTip, &lexi::StudySettingsRecord::bReadOnTip},
    };
    for (const Case& c : cases) {
        c.box->setChecked(false);
        EXPECT_EQ(settings.*c.flag, 0) << c.box->objectName().toStdString();
        c.box->setChecked(true);
        EXPECT_EQ(settings.*c.flag, -1) << c.box->objectName().toStdString();
    }

    frame->Combo5->setCurrentIndex(2);
    frame->Combo7->setCurrentIndex(1);
    // A choice made in code alone leaves the order untouched. Only the activated signal, as from a
    // user's pick, rewrites it.
    EXPECT_EQ(VoiceOrder(2), 0); // read only on a click
    emit frame->Combo5->activated(2);
    EXPECT_EQ(VoiceOrder(1), 1);
    EXPECT_EQ(VoiceOrder(2), 2);
    EXPECT_EQ(VoiceOrder(3), 2);
    // Slot 4 became 1 although only Combo5 was activated, so one activation reads all four lists.
    EXPECT_EQ(VoiceOrder(4), 1);
}

TEST_F(VoiceOptions, WithoutAnEngineTheVoiceTestSaysSoInTheFrameAndAsksNothing) {
    QTimer timer1;
    timer1.start(1000);
    lexi::setStudyTimers(&timer1, speech.Timer2());
    // The script fails the test at its end for any box left unread, so the empty list below proves
    // that no box was shown.
    lexitest::CheckedDialogScript dialogs;
    page.resize(300, 420);
    chkStartVoice->setChecked(true);
    QTest::mouseClick(frame->commandTestVoice, Qt::LeftButton);
    EXPECT_EQ(frame->labTestResult->text(), "没有语音引擎,不能使用语音功能.");
    EXPECT_TRUE(frame->labTestResult->isVisible());
    EXPECT_TRUE(dialogs.texts().isEmpty());
    // A timer that is still running shows that the failed voice test left the study timer alone.
    EXPECT_TRUE(timer1.isActive());
}
