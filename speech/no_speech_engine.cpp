// A build without Qt TextToSpeech has no engine of the desktop: one that never starts stands in.
#include "speech/speech_engine.h"

namespace lexi {

namespace {

class MissingSpeechEngine : public SpeechEngine {
public:
    bool waitStarted(int) override { return false; }
    QString failure() const override {
        return QStringLiteral("这个版本编译时没有 Qt TextToSpeech 语音组件");
    }
    QList<SpeechVoice> voices() const override { return {}; }
    void say(const QString&, int) override {}
    void stop() override {}
    SpeechState state() const override { return SpeechState::Failed; }
};

} // namespace

std::unique_ptr<SpeechEngine> createSystemSpeechEngine() {
    return std::make_unique<MissingSpeechEngine>();
}

} // namespace lexi
