/*
 * Holds spoken items in a 256-slot ring and paces them out. AddSpeakMessage queues up to four
 * items per word, in VoiceOrder's place order, and kicks Timer2. Each Timer2Tick runs SpeakWord
 * with Timer1 held. SpeakWord either counts down the held item or takes the next one, logs it and
 * hands it to the engine. bInTimer2_ and bInSpeak_ keep a tick from re-entering itself, and
 * bVoiceReady gates every hand-over.
 */
#include "study/speech_queue.h"

#include "library/debug_log.h"
#include "library/word_text.h"
#include "platform/dialogs.h"
#include "platform/study_timers.h"

#include <QListWidget>
#include <limits>

namespace {

// Wraps at the ring's end: 254 gives 255, and 255 gives 0.
int16_t nextSlot(int16_t slot) {
    return slot + 1 > clsMessage::kSlots - 1 ? 0 : static_cast<int16_t>(slot + 1);
}

// Numbers as Format(n, "00") shows them.
QString speakTwoDigits(int value) {
    // The sign goes before the padding: 5 gives "05", -3 gives "-03", and 123 stays "123".
    const QString digits = QString::number(value < 0 ? -value : value).rightJustified(2, u'0');
    return value < 0 ? QStringLiteral("-") + digits : digits;
}

} // namespace

// The first item after construction or Clear turns head_ from -1 to 0, so head and tail start
// together at slot 0.
void clsMessage::Add(const clsWordSpeak& item) {
    write_file(QStringLiteral("clsMessage->Add in "));
    if (item.CanUse == 1) {
        if (head_ == -1)
            head_ = 0;
        slots_[tail_] = item;
        tail_ = nextSlot(tail_);
        ++wordCount_;
    }
    write_file(QStringLiteral("clsMessage->Add out "));
}

clsWordSpeak clsMessage::GetTop() {
    write_file(QStringLiteral("clsMessage->GetTop in "));
    if (head_ == -1)
        head_ = 0;
    clsWordSpeak top = slots_[head_];
    write_file(QStringLiteral("clsMessage->GetTop out "));
    return top;
}

void clsMessage::Remove() {
    write_file(QStringLiteral("clsMessage->Remove in "));
    // An empty queue has nothing to release; its count must not go below 0.
    if (wordCount_ > 0) {
        if (head_ == -1)
            head_ = 0;
        slots_[head_] = clsWordSpeak();
        head_ = nextSlot(head_);
        --wordCount_;
    }
    write_file(QStringLiteral("clsMessage->Remove out "));
}

void clsMessage::Clear() {
    write_file(QStringLiteral("clsMessage->Clear in "));
    // Only the ends and the count are reset, so the next Add writes slot 0 again.
    head_ = -1;
    tail_ = 0;
    wordCount_ = 0;
    write_file(QStringLiteral("clsMessage->Clear out "));
}

namespace lexi {

int16_t bVoiceReady = 0;

int32_t& VoiceOrder(int i) {
    static int32_t order[4] = {0, 0, 0, 0};
    static int32_t outside = -1;
    // Places outside 1 … 4 get a shared value that is reset to -1 on each call, which
    // AddSpeakMessage treats as no kind; anything written through it is lost.
    if (i < 1 || i > 4) {
        outside = -1;
        return outside;
    }
    return order[i - 1];
}

QString labVoiceText(const StudySettingsRecord& settings) {
    return speakTwoDigits(settings.iSpeakLeft) + QStringLiteral("->") +
           speakTwoDigits(settings.iSpeakSeconds);
}

SpeechQueue::SpeechQueue(StudySettingsRecord& settings, QTimer* timer1, QWidget* dialogParent)
    : settings_(settings), timer1_(timer1), dialogParent_(dialogParent) {
    // Without an engine Timer2 has no period: it is only an enabled flag, and nothing listens
    // to its timeout.
    timer2_.setInterval(std::numeric_limits<int>::max());
    timer2_.setObjectName(QStringLiteral("Timer2"));
}

void SpeechQueue::setEngine(SpeechEngine* engine) {
    engine_ = engine;
    // Drops Timer2's earlier connections to this object, so repeated calls never connect paceTick
    // twice.
    timer2_.disconnect(this);
    if (engine) {
        timer2_.setInterval(kPaceMs);
        connect(&timer2_, &QTimer::timeout, this, &SpeechQueue::paceTick);
    } else {
        timer2_.setInterval(std::numeric_limits<int>::max());
    }
}

void SpeechQueue::paceTick() {
    if (bInTimer2_)
        return;
    // The hand-over returns at once, so Timer1 cannot tick inside it; holding Timer1 by stopping
    // and starting it here would start its second afresh every pacing call and stall Auto.
    QPointer<QTimer> timer1 = timer1_;
    // While timer1_ is null, Timer2Tick neither stops nor restarts Timer1; the pointer is restored
    // right after.
    timer1_ = nullptr;
    Timer2Tick();
    timer1_ = timer1;
    // Idle: the next AddSpeakMessage enables Timer2 again and ticks it at once.
    if (queue_.WordCount() == 0 && curSpeak_.SpeakCount == 0)
        timer2_.stop();
}

void SpeechQueue::handOver(const QString& text) {
    if (engine_ && bVoiceReady == -1)
        engine_->say(text, voice_);
}

void SpeechQueue::speakNow(const QString& text, int16_t voice) {
    SpeakVoiceSet(voice);
    handOver(text);
}

void SpeechQueue::AddSpeakMessage(const QString& vWordstr, const QString& vChineseWord) {
    write_file(QStringLiteral("AddSpeakMessage in--") + vWordstr);
    clsWordSpeak item;
    for (int i = 1; i <= 4; ++i) {
        // One item is reused for all places, so CanUse is cleared first; a place with no kind or a
        // switched-off setting queues nothing.
        item.CanUse = 0;
        // Each kind the learner reads holds the queue for as many pacing units as it is long.
        const auto take = [&item](const QString& word, int length, int32_t kind) {
            item.Word = word;
            item.WordLen = static_cast<int16_t>(length);
            item.enumVoiceLanguage = kind;
            // SpeakWord holds a taken item for four ticks per unit of SpeakCount: a three-word
            // item is held twelve ticks, and the thirteenth tick takes the next item.
            item.SpeakCount = item.WordLen;
            item.CanUse = 1;
        };
        switch (VoiceOrder(i)) {
        case 0:
            if (settings_.bReadLetters) {
                const QString letters = InsertSpaceToWord(DeleDotChar(vWordstr));
                take(letters, GetAWordLen(letters), 0);
            }
            break;
        case 1:
            if (settings_.bReadNewWord) {
                const QString word = DeleDotChar(vWordstr);
                take(word, GetWordLen(word), 1);
            }
            break;
        case 2:
            if (settings_.bReadChinese)
                take(ChineseCharsOnly(vChineseWord), GetWordLen(vChineseWord), 2);
            break;
        default:
            break;
        }
        if (item.CanUse == 1) {
            // The ring is emptied once it holds more than 200 items, so its count never passes 201
            // of the 256 slots.
            if (queue_.WordCount() > 200)
                queue_.Clear();
            queue_.Add(item);
            if (!timer2_.isActive()) {
                // The immediate tick takes the first item without waiting a period; without an
                // engine it is the only tick.
                timer2_.start();
                Timer2Tick();
            }
        }
    }
    write_file(QStringLiteral("AddSpeakMessage out-") + vWordstr);
}

void SpeechQueue::Timer2Tick() {
    if (bInTimer2_)
        return;
    bInTimer2_ = true;
    write_file(QStringLiteral("Timer2-Timer in"));
    if (queue_.WordCount() > 0 || curSpeak_.SpeakCount != 0) {
        // Timer1 is restarted only if it was running, and it is not touched at all while paceTick
        // has cleared timer1_.
        const bool timer1 = timer1_ && timer1_->isActive();
        if (timer1_)
            timer1_->stop();
        SpeakWord();
        if (timer1)
            timer1_->start();
    }
    write_file(QStringLiteral("Timer2-Timer2 out"));
    emit labVoiceChanged(labVoiceText(settings_));
    bInTimer2_ = false;
}

void SpeechQueue::SpeakWord() {
    if (bInSpeak_)
        return;
    bInSpeak_ = true;
    write_file(QStringLiteral("SpeakWord in"));
    if (curSpeak_.SpeakCount != 0) {
        // iPaceTicks_ runs 1, 2, 3, 4 and resets at 4, lowering SpeakCount once per four calls.
        ++iPaceTicks_;
        if (iPaceTicks_ > 3) {
            --curSpeak_.SpeakCount;
            iPaceTicks_ = 0;
        }
        if (curSpeak_.SpeakCount <= 0)
            curSpeak_.SpeakCount = 0;
    } else {
        // When called from Timer2Tick, nothing is held at this point, so an item is waiting and
        // the ring is not empty.
        curSpeak_ = queue_.GetTop();
        if (curSpeak_.CanUse == 1) {
            // The text goes to the debug log, and to the engine when one is ready.
            switch (curSpeak_.enumVoiceLanguage) {
            case 0:
                SpeakVoiceSet(settings_.iLetterVoice);
                write_file(QStringLiteral("SpeakWord ABC-") + curSpeak_.Word);
                // Letters are logged with their dots; the other kinds are logged after the dots
                // become spaces.
                curSpeak_.Word.replace(u'.', u' ');
                handOver(curSpeak_.Word);
                queue_.Remove();
                break;
            case 1:
                SpeakVoiceSet(settings_.iWordVoice);
                curSpeak_.Word.replace(u'.', u' ');
                write_file(QStringLiteral("SpeakWord english-") + curSpeak_.Word);
                handOver(curSpeak_.Word);
                queue_.Remove();
                break;
            case 2:
                SpeakVoiceSet(settings_.iChineseVoice);
                curSpeak_.Word.replace(u'.', u' ');
                write_file(QStringLiteral("SpeakWord chinese-") + curSpeak_.Word);
                handOver(curSpeak_.Word);
                queue_.Remove();
                break;
            default:
                break;
            }
        }
    }
    bInSpeak_ = false;
    write_file(QStringLiteral("SpeakWord out"));
}

bool SpeechQueue::SpeakVoiceSet(int16_t vint) {
    write_file(QStringLiteral("SpeakVoiceSet in"));
    const int voices = voices_ ? voices_->count() : 0;
    // The upper bound is the entry count itself, so three voices accept 0 … 3 and no list accepts
    // only 0. A rejected number keeps the last voice, and the result reports readiness either way.
    if (vint < 0 || vint > voices) {
        StudyTimersPause pause;
        Dialogs::inform(dialogParent_, QStringLiteral("发音选择错误，没有选择的发音类型请选择1-4"));
    } else {
        voice_ = vint;
    }
    write_file(QStringLiteral("SpeakVoiceSet out"));
    return bVoiceReady == -1;
}

void SpeechQueue::PrepareWordVoice() {
    if (settings_.bAutoOn == 0 && settings_.bVoiceOn != 0 && bVoiceReady == -1)
        SpeakVoiceSet(settings_.iWordVoice);
}

} // namespace lexi
