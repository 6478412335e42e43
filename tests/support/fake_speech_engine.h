// A speech engine that speaks nothing: it records each text handed over with the voice's name,
// goes to Speaking at once and back to Ready when the test says the text has been spoken.
#pragma once

#include "speech/speech_engine.h"

#include <QStringList>

namespace lexitest {

class FakeSpeechEngine : public lexi::SpeechEngine {
public:
    explicit FakeSpeechEngine(QList<lexi::SpeechVoice> voices = englishAndChinese())
        : voices_(std::move(voices)) {}

    static QList<lexi::SpeechVoice> englishAndChinese() {
        return {{"English (Great Britain)", false},
                {"English (America)", false},
                {"Chinese (Cantonese)", true},
                {"Chinese (Mandarin, latin as English)", true}};
    }

    bool waitStarted(int) override { return !voices_.isEmpty(); }
    QString failure() const override { return voices_.isEmpty() ? "没有语音" : QString(); }
    QList<lexi::SpeechVoice> voices() const override { return voices_; }
    void say(const QString& text, int voice) override {
        if (state_ == lexi::SpeechState::Speaking) {
            ++cutOff;
            stop();
        }
        if (voice >= 0 && voice < voices_.size())
            voice_ = voices_[voice].name;
        spoken << voice_ + ": " + text;
        setState(lexi::SpeechState::Speaking);
    }
    void stop() override { setState(lexi::SpeechState::Ready); }
    lexi::SpeechState state() const override { return state_; }
    // The text being spoken has been heard to its end.
    void finish() { setState(lexi::SpeechState::Ready); }
    void fail() { setState(lexi::SpeechState::Failed); }

    QStringList spoken; // "<voice>: <text>", in the order handed over
    int cutOff = 0;     // texts stopped because another was handed over

private:
    void setState(lexi::SpeechState state) {
        if (state_ == state)
            return;
        state_ = state;
        emit stateChanged(state, voice_);
    }

    QList<lexi::SpeechVoice> voices_;
    lexi::SpeechState state_ = lexi::SpeechState::Ready;
    QString voice_ = "(engine default)";
};

} // namespace lexitest
