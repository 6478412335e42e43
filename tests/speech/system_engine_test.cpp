// The desktop's engine for real: a private speech-dispatcher with espeak-ng and ALSA's null
// device, a word handed over, the engine speaking it with the voice asked for and coming back
// to ready. Where the engine cannot start the test fails and says why.
#include "speech/speech_engine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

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

namespace {

// A speech service that takes the connection and never answers it, as a hung one does.
class HungService {
public:
    explicit HungService(const QString& path) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::strncpy(address.sun_path, name.constData(), sizeof address.sun_path - 1);
        listening_ = fd_ >= 0 &&
                     ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     ::listen(fd_, 8) == 0;
        qputenv("SPEECHD_ADDRESS", "unix_socket:" + name);
    }
    ~HungService() {
        qunsetenv("SPEECHD_ADDRESS");
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool listening() const { return listening_; }

private:
    int fd_ = -1;
    bool listening_ = false;
};

} // namespace

// A hung service holds the study window's loading (and the splash) only a moment: the wait for
// the connection is bounded on its own, and the learner is told why speech is off.
TEST(SystemSpeechEngine, AServiceThatNeverAnswersHoldsTheStartOnlyAMoment) {
    QTemporaryDir folder;
    HungService hung(folder.path() + "/speechd.sock");
    ASSERT_TRUE(hung.listening());
    QElapsedTimer waited;
    waited.start();
    std::unique_ptr<lexi::SpeechEngine> engine = lexi::createSystemSpeechEngine();
    EXPECT_FALSE(engine->waitStarted(20000)); // what the study window waits at most
    EXPECT_LT(waited.elapsed(), 10000) << "the whole wait for a service that never answered";
    EXPECT_TRUE(engine->failure().contains("没有回答")) << engine->failure().toStdString();
    EXPECT_TRUE(engine->voices().isEmpty());
}

// A service ended while it speaks: the next word fails, and the engine says why (the voice test
// shows its failure: "...请重新安装语音部分:" followed by it).
TEST(SystemSpeechEngine, AServiceEndedMidWordGivesItsReason) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString dir = folder.path() + "/speechd";
    SpeechService service(dir);
    ASSERT_TRUE(service.failure().isEmpty())
        << "the speech service did not start: " << service.failure().toStdString();
    std::unique_ptr<lexi::SpeechEngine> engine = lexi::createSystemSpeechEngine();
    ASSERT_TRUE(engine->waitStarted(120000)) << engine->failure().toStdString();
    const int english = lexi::defaultVoices(engine->voices()).english;

    QList<lexi::SpeechState> states;
    QEventLoop loop;
    bool killed = false;
    QObject::connect(engine.get(), &lexi::SpeechEngine::stateChanged, &loop,
                     [&](lexi::SpeechState state, const QString&) {
                         states << state;
                         if (state == lexi::SpeechState::Speaking && !killed) {
                             // Killed mid-word, as a crash or the system would end it; the
                             // learner goes on to the next word.
                             QFile pidFile(dir + "/speechd.pid");
                             ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
                             ASSERT_EQ(::kill(pidFile.readAll().trimmed().toInt(), SIGKILL), 0);
                             killed = true;
                             QTimer::singleShot(200, &loop, [&] { engine->say("next", english); });
                         } else if (state == lexi::SpeechState::Failed) {
                             loop.quit();
                         }
                     });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit); // a guard against a hang
    engine->say("a long sentence that is still being spoken when the service is ended, "
                "so the engine loses it in the middle of a word",
                english);
    loop.exec();
    ASSERT_TRUE(killed);
    ASSERT_EQ(engine->state(), lexi::SpeechState::Failed) << states.size() << " changes";
    EXPECT_TRUE(engine->failure().startsWith("语音服务 speech-dispatcher"))
        << engine->failure().toStdString();
}
