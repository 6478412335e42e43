// The speech engine as the study window sees it: voices to choose from, a text to speak with one
// of them, its state. Off unless the learner switches speech on (settings store or command line);
// then start-up installs the desktop's engine, tests install a fake.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

namespace lexi {

struct SpeechVoice {
    QString name;         // as the engine names it, shown in the voice lists
    bool chinese = false; // a Chinese voice (for the meaning); otherwise English
};

enum class SpeechState { Ready, Speaking, Failed };

class SpeechEngine : public QObject {
    Q_OBJECT
public:
    // Waits at most timeoutMs for the engine to finish starting (listing voices can take seconds);
    // true when it started. Never waits again once it has answered.
    virtual bool waitStarted(int timeoutMs) = 0;
    // Why the engine did not start or has no voices, in Chinese; empty when it did.
    virtual QString failure() const = 0;
    // The English and Chinese voices, English first; a voice number is a position in this list.
    virtual QList<SpeechVoice> voices() const = 0;
    // Hands the text over and returns at once. A text still being spoken is cut off first, so
    // two texts are never heard at the same time. A voice outside the list keeps the last one.
    virtual void say(const QString& text, int voice) = 0;
    virtual void stop() = 0;
    virtual SpeechState state() const = 0;

signals:
    // voice: the name of the voice the engine speaks with.
    void stateChanged(lexi::SpeechState state, const QString& voice);
};

// Whether the learner switched speech on for this run.
bool speechSwitchedOn();
void setSpeechSwitchedOn(bool on);
// The engine speech uses, or null (speech off, or no engine could be made).
SpeechEngine* speechEngine();
void setSpeechEngine(std::unique_ptr<SpeechEngine> engine);

// The voices chosen at first: English (America) or else the first English voice for the word
// and the letters, a Mandarin voice or else the first Chinese one for the meaning (-1: none).
struct DefaultVoices {
    int english = -1;
    int chinese = -1;
};
DefaultVoices defaultVoices(const QList<SpeechVoice>& voices);

// The desktop's engine (Qt TextToSpeech through speech-dispatcher), starting in its own thread.
// A build without Qt TextToSpeech returns one that never starts and says why.
std::unique_ptr<SpeechEngine> createSystemSpeechEngine();

} // namespace lexi
