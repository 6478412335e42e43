// The desktop's engine for real: a private speech-dispatcher with espeak-ng and ALSA's null
// device, a word handed over, the engine speaking it with the voice asked for and coming back
// to ready. Where the engine cannot start the test fails and says why.
#include "speech/speech_engine.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The speech service of one test, stopped however the test ends.
class SpeechService {
public:
    explicit SpeechService(const QString& folder) : folder_(folder) {
        QProcess start;
        start.start(QStringLiteral("bash"),
                    {QStringLiteral(LEXI_SPEECH_SERVICE), QStringLiteral("start"), folder_});
        // A guard against a hang, not a speed goal.
        if (!start.waitForFinished(120000) || start.exitCode() != 0) {
            failure_ = QStringLiteral("speech_service.sh start ended with %1 (%2): ")
                           .arg(start.exitCode())
                           .arg(start.errorString()) +
                       QString::fromUtf8(start.readAllStandardError());
            return;
        }
        qputenv("SPEECHD_ADDRESS", "unix_socket:" + (folder_ + "/speechd.sock").toUtf8());
    }
    ~SpeechService() {
        QProcess::execute(QStringLiteral("bash"),
                          {QStringLiteral(LEXI_SPEECH_SERVICE), QStringLiteral("stop"), folder_});
        qunsetenv("SPEECHD_ADDRESS");
    }
    QString failure() const { return failure_; }

private:
    QString folder_;
    QString failure_;
};

struct Heard {
    QList<lexi::SpeechState> states;
    QStringList voices;
};

// Hands the text over and runs the event loop until the engine is back to ready after speaking
// (or a generous guard against a hang has passed).
Heard speak(lexi::SpeechEngine& engine, const QString& text, int voice) {
    Heard heard;
    QEventLoop loop;
    const auto connection = QObject::connect(&engine, &lexi::SpeechEngine::stateChanged, &loop,
                                             [&](lexi::SpeechState state, const QString& name) {
                                                 heard.states << state;
                                                 heard.voices << name;
                                                 if (state != lexi::SpeechState::Speaking)
                                                     loop.quit();
                                             });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    engine.say(text, voice);
    loop.exec();
    QObject::disconnect(connection);
    return heard;
}

int voiceNamed(const QList<lexi::SpeechVoice>& voices, const QString& name) {
    for (int i = 0; i < voices.size(); ++i)
        if (voices[i].name == name)
            return i;
    return -1;
}

} // namespace

TEST(SystemSpeechEngine, AWordHandedOverIsSpokenWithTheVoiceAskedForAndEndsReady) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    SpeechService service(folder.path() + "/speechd");
    ASSERT_TRUE(service.failure().isEmpty())
        << "the speech service did not start: " << service.failure().toStdString();

    std::unique_ptr<lexi::SpeechEngine> engine = lexi::createSystemSpeechEngine();
    ASSERT_TRUE(engine->waitStarted(120000))
        << "the engine did not start: " << engine->failure().toStdString();
    const QList<lexi::SpeechVoice> voices = engine->voices();
    const lexi::DefaultVoices chosen = lexi::defaultVoices(voices);
    ASSERT_GE(chosen.english, 0) << "no English voice among " << voices.size();
    ASSERT_GE(chosen.chinese, 0) << "no Chinese voice among " << voices.size();
    EXPECT_EQ(voices[chosen.english].name, "English (America)");
    EXPECT_TRUE(voices[chosen.chinese].name.contains("Mandarin"))
        << voices[chosen.chinese].name.toStdString();
    EXPECT_EQ(engine->state(), lexi::SpeechState::Ready);

    struct Case {
        QString text;
        QString voice;
    };
    const Case cases[] = {
        {"apple", voices[chosen.english].name},
        {"苹果", voices[chosen.chinese].name},
        {"Test Voice", voiceNamed(voices, "English (Great Britain)") >= 0
                           ? QStringLiteral("English (Great Britain)")
                           : voices[chosen.english].name},
    };
    for (const Case& c : cases) {
        const Heard heard = speak(*engine, c.text, voiceNamed(voices, c.voice));
        ASSERT_EQ(heard.states,
                  QList<lexi::SpeechState>({lexi::SpeechState::Speaking, lexi::SpeechState::Ready}))
            << "the engine did not speak \"" << c.text.toStdString() << "\" and come back";
        EXPECT_EQ(heard.voices, QStringList({c.voice, c.voice})) << c.text.toStdString();
        EXPECT_EQ(engine->state(), lexi::SpeechState::Ready);
    }
}
