/*
 * Exercises the speech ring clsMessage and the SpeechQueue that fills it. The ring tests drive
 * Add, Remove, GetTop and Clear directly and check head, tail and count, including the wrap after
 * slot 255 and the trace lines each call writes. The Speech fixture builds a SpeechQueue over one
 * StudySettingsRecord and a running timer1, registers both timers with setStudyTimers, and records
 * every labVoiceChanged text. Each test sets VoiceOrder and the reading switches before calling
 * AddSpeakMessage, because the queue reads them when the message is added. SetUp and TearDown
 * reset VoiceOrder and bVoiceReady, since both are namespace-level state shared by every test.
 */
#include "platform/dialogs.h"
#include "platform/study_timers.h"
#include "study/speech_queue.h"
#include "tests/support/dialog_check.h"
#include "tests/support/trace_log.h"

#include <QTimer>
#include <gtest/gtest.h>

using lexi::SpeechQueue;
using lexi::VoiceOrder;

namespace {

// Builds a one-word item with a count of one; canUse 0 marks an item that Add drops, and kind goes
// into enumVoiceLanguage.
clsWordSpeak item(const QString& word, int32_t canUse = 1, int32_t kind = 1) {
    clsWordSpeak w;
    w.Word = word;
    w.WordLen = 1;
    w.SpeakCount = 1;
    w.enumVoiceLanguage = kind;
    w.CanUse = canUse;
    return w;
}

// Fills the four VoiceOrder slots; in the cases below, -1 leaves a slot unused and 0, 1 and 2
// produce letter, word and Chinese items.
void setOrder(int32_t a, int32_t b, int32_t c, int32_t d) {
    VoiceOrder(1) = a;
    VoiceOrder(2) = b;
    VoiceOrder(3) = c;
    VoiceOrder(4) = d;
}

} // namespace

// A fresh ring has head -1 and tail 0; the trace shows an in and an out line for each Add, GetTop,
// Remove and Clear, even an Add that drops its item, while WordCount, head and tail log nothing.
TEST(SpeechRing, StartsEmptyAndIgnoresItemsNotToBeSpoken) {
    lexitest::TraceLog log;
    clsMessage ring;
    EXPECT_EQ(ring.head(), -1);
    EXPECT_EQ(ring.tail(), 0);
    EXPECT_EQ(ring.WordCount(), 0);

    ring.Add(item("cat", 0));
    EXPECT_EQ(ring.WordCount(), 0);
    EXPECT_EQ(ring.head(), -1);
    EXPECT_EQ(ring.tail(), 0);

    clsWordSpeak dog = item("dog", 1, 2);
    dog.WordLen = 3;
    dog.SpeakCount = 2;
    ring.Add(dog);
    EXPECT_EQ(ring.WordCount(), 1);
    EXPECT_EQ(ring.head(), 0);
    EXPECT_EQ(ring.tail(), 1);
    const clsWordSpeak top = ring.GetTop();
    EXPECT_EQ(top.Word, "dog");
    EXPECT_EQ(top.WordLen, 3);
    EXPECT_EQ(top.SpeakCount, 2);
    EXPECT_EQ(top.enumVoiceLanguage, 2);
    EXPECT_EQ(top.CanUse, 1);
    // Remove and then Clear on the single item bring head and tail back to the empty values.
    ring.Remove();
    ring.Clear();
    EXPECT_EQ(log.lines(), QStringList({"clsMessage->Add in ", "clsMessage->Add out ",
                                        "clsMessage->Add in ", "clsMessage->Add out ",
                                        "clsMessage->GetTop in ", "clsMessage->GetTop out ",
                                        "clsMessage->Remove in ", "clsMessage->Remove out ",
                                        "clsMessage->Clear in ", "clsMessage->Clear out "}));
    EXPECT_EQ(ring.head(), -1);
    EXPECT_EQ(ring.tail(), 0);
}

// After 200 adds and 200 removes, head and tail both sit at slot 200. Adding 56 more fills slots
// 200 to 255 and tail wraps to 0. Removing 55 leaves head on slot 255, the next add goes to slot
// 0, and one more remove wraps head to 0.
TEST(SpeechRing, HeadAndTailWrapAfterSlot255) {
    clsMessage ring;
    for (int i = 0; i < 200; ++i)
        ring.Add(item(QString::number(i)));
    for (int i = 0; i < 200; ++i)
        ring.Remove();
    for (int i = 200; i < 256; ++i)
        ring.Add(item(QString::number(i)));
    EXPECT_EQ(ring.tail(), 0);
    for (int i = 200; i < 255; ++i)
        ring.Remove();
    EXPECT_EQ(ring.head(), 255);
    EXPECT_EQ(ring.GetTop().Word, "255");
    ring.Add(item("next"));
    EXPECT_EQ(ring.tail(), 1);
    ring.Remove();
    EXPECT_EQ(ring.head(), 0);
    EXPECT_EQ(ring.GetTop().Word, "next");
    EXPECT_EQ(ring.WordCount(), 1);
}

// Remove on an empty ring leaves the count at 0 instead of going negative, and a later Add still
// lands at the top.
TEST(SpeechRing, RemovingFromAnEmptyQueueKeepsTheCountAtZero) {
    clsMessage ring;
    ring.Remove();
    EXPECT_EQ(ring.WordCount(), 0);
    ring.Add(item("cat"));
    EXPECT_EQ(ring.WordCount(), 1);
    EXPECT_EQ(ring.GetTop().Word, "cat");
}

class Speech : public ::testing::Test {
protected:
    void SetUp() override {
        setOrder(0, 0, 0, 0);
        lexi::bVoiceReady = 0;
        // -1 turns a reading switch on and 0 turns it off, as the cases below show; 3 left and 5
        // seconds make the label read 03->05.
        settings.bReadLetters = -1;
        settings.bReadNewWord = -1;
        settings.iSpeakSeconds = 5;
        settings.iSpeakLeft = 3;
        timer1.setInterval(1000);
        timer1.start();
        // Registers timer1 and the queue's own Timer2 so the queue can pause timer1 while it
        // speaks; TearDown unregisters both before the fixture's timers are destroyed.
        lexi::setStudyTimers(&timer1, speech.Timer2());
    }
    void TearDown() override {
        setOrder(0, 0, 0, 0);
        lexi::bVoiceReady = 0;
        lexi::setStudyTimers(nullptr, nullptr);
    }

    lexi::StudySettingsRecord settings;
    QTimer timer1;
    QString labVoice;
    // speech is declared after settings and timer1, so both already exist when it is built from
    // them.
    SpeechQueue speech{settings, &timer1};
    // Keeps the latest label text so tests can check it.
    QMetaObject::Connection shown = QObject::connect(
        &speech, &SpeechQueue::labVoiceChanged, [this](const QString& text) { labVoice = text; });
};

// With all four slots set to letters, AddSpeakMessage queues four letter items, starts Timer2 and
// ticks once directly, so one item is already CurSpeak and three remain in the ring.
TEST_F(Speech, DesignOrderSpellsTheLettersFourTimesAndTheFirstIsTakenAtOnce) {
    lexitest::TraceLog log;
    EXPECT_FALSE(speech.Timer2()->isActive());
    speech.AddSpeakMessage("a.bc", "猫");

    EXPECT_TRUE(speech.Timer2()->isActive());
    EXPECT_EQ(speech.queue().WordCount(), 3);
    EXPECT_EQ(speech.CurSpeak().enumVoiceLanguage, 0);
    // "a.bc" loses its dot to two spaces, then every character gets a space after it.
    EXPECT_EQ(speech.CurSpeak().Word, "a     b c ");
    EXPECT_EQ(speech.CurSpeak().WordLen, 3);
    EXPECT_EQ(speech.CurSpeak().SpeakCount, 3);
    const QStringList lines = log.lines();
    EXPECT_EQ(lines.first(), "AddSpeakMessage in--a.bc");
    EXPECT_EQ(lines.last(), "AddSpeakMessage out-a.bc");
    EXPECT_TRUE(lines.contains("SpeakWord ABC-a     b c "));
    // Exactly one Timer2 tick runs inside AddSpeakMessage.
    EXPECT_EQ(lines.count("Timer2-Timer in"), 1);
    EXPECT_EQ(labVoice, "03->05");
    EXPECT_TRUE(timer1.isActive());
}

// Traced for the same phrase: all switches on with order 1,2,0 queues word, Chinese and letters,
// takes the word and leaves 2; letters and Chinese off leave only the word; Chinese off with 2,2,7
// queues nothing, so Timer2 never starts; only slot 4 set to Chinese gives one Chinese item; words
// off with 0,1,1,1 gives one letter item.
TEST_F(Speech, KindsFollowTheOrderAndTheirReadingSwitches) {
    struct Case {
        std::array<int32_t, 4> order;
        int16_t letters, words, chinese;
        int queuedAfterFirstTaken; // -1: nothing queued at all
        int32_t firstKind;
    };
    const Case cases[] = {
        {{1, 2, 0, -1}, -1, -1, -1, 2, 1}, {{1, 2, 0, -1}, 0, -1, 0, 0, 1},
        {{2, 2, 7, -1}, -1, -1, 0, -1, 0}, {{-1, -1, -1, 2}, 0, 0, -1, 0, 2},
        {{0, 1, 1, 1}, -1, 0, -1, 0, 0},
    };
    for (const Case& c : cases) {
        // A fresh queue for each case, built without timer1, so no case inherits the previous
        // one's ring.
        SpeechQueue fresh(settings);
        setOrder(c.order[0], c.order[1], c.order[2], c.order[3]);
        settings.bReadLetters = c.letters;
        settings.bReadNewWord = c.words;
        settings.bReadChinese = c.chinese;
        fresh.AddSpeakMessage("ice-cream", "n. 冰淇淋");
        if (c.queuedAfterFirstTaken < 0) {
            EXPECT_FALSE(fresh.Timer2()->isActive());
            EXPECT_EQ(fresh.queue().WordCount(), 0);
        } else {
            EXPECT_EQ(fresh.queue().WordCount(), c.queuedAfterFirstTaken);
            EXPECT_EQ(fresh.CurSpeak().enumVoiceLanguage, c.firstKind);
            EXPECT_EQ(fresh.CurSpeak().CanUse, 1);
        }
    }
}

// Only the Chinese characters of the meaning are spoken; the part of speech and the semicolon are
// dropped.
TEST_F(Speech, ChineseItemsKeepOnlyTheChineseCharacters) {
    lexitest::TraceLog log;
    setOrder(2, -1, -1, -1);
    settings.bReadChinese = -1;
    speech.AddSpeakMessage("cat", "n. 猫;猫科动物");
    EXPECT_EQ(speech.CurSpeak().Word, "猫猫科动物");
    EXPECT_EQ(speech.CurSpeak().enumVoiceLanguage, 2);
    EXPECT_EQ(speech.CurSpeak().WordLen, 1); // "n." is the one word of letters
    EXPECT_TRUE(log.lines().contains("SpeakWord chinese-猫猫科动物"));
}

// The two-word item holds the queue: eight Timer2Tick calls step its SpeakCount down while cat
// stays queued, and only the ninth call takes cat.
TEST_F(Speech, NewYorkHoldsTheQueueForEightPacingCalls) {
    setOrder(1, -1, -1, -1);
    speech.AddSpeakMessage("New York", "纽约");
    EXPECT_EQ(speech.CurSpeak().Word, "New York");
    EXPECT_EQ(speech.CurSpeak().WordLen, 2);
    speech.AddSpeakMessage("cat", "猫");
    ASSERT_EQ(speech.queue().WordCount(), 1);

    const int16_t expected[8] = {2, 2, 2, 1, 1, 1, 1, 0};
    for (int call = 0; call < 8; ++call) {
        speech.Timer2Tick();
        EXPECT_EQ(speech.CurSpeak().SpeakCount, expected[call]) << "call " << call + 1;
        EXPECT_EQ(speech.queue().WordCount(), 1) << "call " << call + 1;
    }
    speech.Timer2Tick();
    EXPECT_EQ(speech.queue().WordCount(), 0);
    EXPECT_EQ(speech.CurSpeak().Word, "cat");
    EXPECT_EQ(speech.CurSpeak().SpeakCount, 1);
}

// The direct tick takes first, so 201 items wait; adding the 202nd clears the ring first, which
// resets head to -1 and tail to 0, and the new item then lands in slot 0.
TEST_F(Speech, AQueueOf201IsClearedBeforeThe202ndItem) {
    setOrder(1, -1, -1, -1);
    speech.AddSpeakMessage("first", ""); // taken at once by the direct tick
    for (int i = 0; i < 201; ++i)
        speech.AddSpeakMessage(QString("w%1").arg(i), "");
    EXPECT_EQ(speech.queue().WordCount(), 201);
    EXPECT_EQ(speech.queue().GetTop().Word, "w0");

    speech.AddSpeakMessage("last", "");
    EXPECT_EQ(speech.queue().WordCount(), 1);
    EXPECT_EQ(speech.queue().head(), 0);
    EXPECT_EQ(speech.queue().tail(), 1);
    EXPECT_EQ(speech.queue().GetTop().Word, "last");
}

// With iWordVoice 1 and no voices listed, speaking shows the selection error once; timer1 is
// stopped while the dialog is up and running again afterwards, and Timer2 keeps going.
TEST_F(Speech, Timer1IsPausedWhileSpeakingAndABadVoiceNumberShowsTheSelectionMessage) {
    lexitest::CheckedDialogScript dialogs;
    bool timer1DuringMessage = true;
    dialogs.setOnShow([&](const lexi::ShownDialog&) { timer1DuringMessage = timer1.isActive(); });
    setOrder(1, -1, -1, -1);
    settings.iWordVoice = 1; // no voices are listed: only 0 is valid
    speech.AddSpeakMessage("cat", "");
    EXPECT_EQ(dialogs.texts(), QStringList({"发音选择错误，没有选择的发音类型请选择1-4"}));
    EXPECT_FALSE(timer1DuringMessage);
    EXPECT_TRUE(timer1.isActive());
    EXPECT_TRUE(speech.Timer2()->isActive());

    settings.iWordVoice = 0;
    // Clearing the ring and CurSpeak gives the second part a fresh start with the valid voice 0.
    speech.queue().Clear();
    speech.CurSpeak() = clsWordSpeak();
    speech.AddSpeakMessage("dog", "");
    speech.Timer2Tick();
    EXPECT_EQ(dialogs.texts().size(), 1);
    // SpeakVoiceSet returns false while bVoiceReady is 0; once it is -1 the call returns true and
    // the dialog count rises to 2.
    EXPECT_FALSE(speech.SpeakVoiceSet(0));
    lexi::bVoiceReady = -1;
    EXPECT_TRUE(speech.SpeakVoiceSet(-1));
    EXPECT_EQ(dialogs.texts().size(), 2);
}

// Only the first case, with the voice ready, voice on and automatic off, reaches SpeakVoiceSet;
// each other case turns one of the three conditions the wrong way.
TEST_F(Speech, PrepareWordVoiceSelectsTheWordVoiceOnlyWhenReadyOnAndNotAutomatic) {
    struct Case {
        int16_t ready, voiceOn, autoOn;
        bool selects;
    };
    const Case cases[] = {
        {-1, -1, 0, true}, {0, -1, 0, false}, {-1, 0, 0, false}, {-1, -1, -1, false}};
    for (const Case& c : cases) {
        lexitest::TraceLog log;
        lexi::bVoiceReady = c.ready;
        settings.bVoiceOn = c.voiceOn;
        settings.bAutoOn = c.autoOn;
        speech.PrepareWordVoice();
        EXPECT_EQ(log.lines().contains("SpeakVoiceSet in"), c.selects)
            << c.ready << " " << c.voiceOn << " " << c.autoOn;
    }
}

// labVoiceText pads the left count to two digits after any minus sign, so -3 reads -03.
TEST(SpeechLabel, ShowsLeftAndPeriodWithTwoDigits) {
    lexi::StudySettingsRecord s;
    s.iSpeakLeft = 7;
    s.iSpeakSeconds = 12;
    EXPECT_EQ(lexi::labVoiceText(s), "07->12");
    s.iSpeakLeft = -3;
    EXPECT_EQ(lexi::labVoiceText(s), "-03->12");
}
