// The speech queue of the study window: spoken items wait in a ring and Timer2 takes them one at
// a time, holding each for four pacing calls per word or letter. An item taken goes to the debug
// log, and to the speech engine when the learner switched speech on and it is ready.
#pragma once

#include "speech/speech_engine.h"
#include "state/study_settings.h"

#include <QListWidget>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <array>
#include <cstdint>

class QWidget;

// One spoken item; field-only.
class clsWordSpeak {
public:
    QString Word;
    int16_t WordLen = 0;           // words or letters in Word
    int16_t SpeakCount = 0;        // pacing units still to wait while this item is current
    int32_t enumVoiceLanguage = 0; // 0 letters, 1 English word, 2 Chinese
    int32_t CanUse = 0;            // 1: to be spoken; 0: empty
};

// A ring of 256 items. Each operation but WordCount writes an entry and an exit trace line.
class clsMessage {
public:
    static constexpr int kSlots = 256;

    // Copies the item in, when its CanUse is 1; other items are ignored.
    void Add(const clsWordSpeak& item);
    // A copy of the oldest item; call only when WordCount() > 0.
    clsWordSpeak GetTop();
    void Remove();
    void Clear();
    int16_t WordCount() const { return wordCount_; }

    // The ring's ends, for the window's checks and the tests.
    int16_t head() const { return head_; }
    int16_t tail() const { return tail_; }

private:
    std::array<clsWordSpeak, kSlots> slots_;
    int16_t head_ = -1;
    int16_t tail_ = 0;
    int16_t wordCount_ = 0;
};

namespace lexi {

// The kind spoken at place i = 1 … 4 of the order lists (0 letters, 1 English word, 2 Chinese;
// anything else: nothing). All four start at 0.
int32_t& VoiceOrder(int i);
// -1 once a speech engine is ready (speech switched on, voices listed); 0 otherwise.
extern int16_t bVoiceReady;

// "05->05": iSpeakLeft and iSpeakSeconds as labVoice shows them.
QString labVoiceText(const StudySettingsRecord& settings);

// The queue, the item being paced and the pacer Timer2. The window registers Timer2() with
// setStudyTimers beside its Timer1 and shows labVoiceChanged in labVoice.
class SpeechQueue : public QObject {
    Q_OBJECT
public:
    // timer1: the window's auto-advance timer, held while an item is taken (null: none);
    // dialogParent: parent of the selection message.
    explicit SpeechQueue(StudySettingsRecord& settings, QTimer* timer1 = nullptr,
                         QWidget* dialogParent = nullptr);

    // Queues up to four items for the word in the VoiceOrder places; a queue of more than 200
    // items is emptied first. Enables Timer2 and ticks it once when it was not enabled.
    void AddSpeakMessage(const QString& vWordstr, const QString& vChineseWord);
    // The pacer's tick. Without an engine Timer2 has no period: only AddSpeakMessage ticks it.
    // With one it ticks every kPaceMs while items wait or one is held, and stops when idle.
    void Timer2Tick();
    void SpeakWord();
    // Shows the selection message for a voice number outside 0 … the entries of the voice
    // list; true when a speech engine is ready.
    bool SpeakVoiceSet(int16_t vint);
    // After a manual move: selects the word voice when speech is on and ready and Auto is off.
    void PrepareWordVoice();
    // SpeakVoiceSet(voice), then the text to the engine at once, outside the queue (voice test,
    // tip, double-click); without a ready engine only the voice is set.
    void speakNow(const QString& text, int16_t voice);

    // Timer2's timeout while an engine is attached: a tick that leaves Timer1 running, and stops
    // Timer2 once nothing waits or is held. Public so tests run it without waiting.
    void paceTick();

    // Four pacing calls make one second: a word or letter is held for one second.
    static constexpr int kPaceMs = 250;
    // Items taken from now on go to this engine (null: the debug log only); gives Timer2 its
    // period.
    void setEngine(SpeechEngine* engine);
    SpeechEngine* engine() const { return engine_; }

    // Every word display empties the queue; CurSpeak stays.
    clsMessage& queue() { return queue_; }
    clsWordSpeak& CurSpeak() { return curSpeak_; }
    QTimer* Timer2() { return &timer2_; }
    StudySettingsRecord& settings() { return settings_; }
    // The voices VoiceCB offers (none: no list).
    void setVoiceList(const QListWidget* voices) { voices_ = voices; }

signals:
    // The new text of labVoice ("05->05") after each pacer tick.
    void labVoiceChanged(const QString& text);

private:
    // The current item's text to the engine with the voice SpeakVoiceSet chose last.
    void handOver(const QString& text);

    StudySettingsRecord& settings_;
    QPointer<QTimer> timer1_;
    QWidget* dialogParent_;
    QPointer<const QListWidget> voices_;
    clsMessage queue_;
    clsWordSpeak curSpeak_;
    QTimer timer2_;
    bool bInTimer2_ = false;
    bool bInSpeak_ = false;
    int32_t iPaceTicks_ = 0;
    QPointer<SpeechEngine> engine_;
    int voice_ = -1; // the voice number SpeakVoiceSet chose last
};

} // namespace lexi
