// The desktop's speech engine: Qt TextToSpeech through speech-dispatcher (espeak-ng voices). The
// engine lives in a thread of its own: starting it lists thousands of voices (seconds), and a
// speech service that stops answering must never hold the windows.
#include "library/debug_log.h"
#include "speech/speech_engine.h"

#include <QDeadlineTimer>
#include <QLocale>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QTextToSpeech>
#include <QThread>
#include <QVoice>
#include <QWaitCondition>
#include <algorithm>
#include <functional>

namespace lexi {

namespace {

// Lives in the engine's thread; everything it does runs there.
class SpeechWorker : public QObject {
    Q_OBJECT
public:
    // Connects to the speech service and lists the English and Chinese voices (no variants);
    // connected() runs once the service has answered the connection.
    void start(QList<SpeechVoice>& voices, QString& failure,
               const std::function<void()>& connected) {
        tts_ = new QTextToSpeech(QStringLiteral("speechd"), this);
        connected();
        if (tts_->state() == QTextToSpeech::Error) {
            failure = QStringLiteral("不能连接语音服务 speech-dispatcher: ") + errorText();
            return;
        }
        for (const QLocale& locale : tts_->availableLocales()) {
            tts_->setLocale(locale);
            for (const QVoice& voice : tts_->availableVoices()) {
                // espeak-ng lists each voice again with every variant ("English (America)+Adam").
                if (voice.name().contains(u'+'))
                    continue;
                const bool chinese = locale.language() == QLocale::Chinese ||
                                     voice.name().startsWith(QLatin1String("Chinese"));
                if (!chinese && locale.language() != QLocale::English)
                    continue;
                choices_.append({voice, locale});
                voices.append({voice.name(), chinese});
            }
        }
        // English first: the word's and the letters' lists open on them.
        std::stable_partition(voices.begin(), voices.end(),
                              [](const SpeechVoice& v) { return !v.chinese; });
        std::stable_partition(choices_.begin(), choices_.end(), [](const Choice& c) {
            return !c.voice.name().startsWith(QLatin1String("Chinese")) &&
                   c.locale.language() != QLocale::Chinese;
        });
        if (voices.isEmpty())
            failure = QStringLiteral("语音服务没有英文或中文的语音(请安装 espeak-ng 和 "
                                     "speech-dispatcher-espeak-ng)");
        connect(tts_, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
            // Why, before the state: the learner is told it with the failure.
            if (state == QTextToSpeech::Error)
                emit failed(errorText());
            emit stateChanged(state == QTextToSpeech::Speaking ? SpeechState::Speaking
                              : state == QTextToSpeech::Error  ? SpeechState::Failed
                                                               : SpeechState::Ready,
                              tts_->voice().name());
        });
    }

    void say(const QString& text, int voice) {
        if (!tts_)
            return;
        if (tts_->state() == QTextToSpeech::Speaking)
            tts_->stop();
        if (voice >= 0 && voice < choices_.size() && voice != current_) {
            tts_->setLocale(choices_[voice].locale);
            tts_->setVoice(choices_[voice].voice);
            current_ = voice;
        }
        tts_->say(text);
    }

    void stop() {
        if (tts_)
            tts_->stop();
    }

    // The engine's error as the learner reads it: its kind, and the service's own words when
    // it gave any (a service that was ended gives none).
    QString errorText() const {
        QString kind;
        switch (tts_->errorReason()) {
        case QTextToSpeech::ErrorReason::Initialization:
            kind = QStringLiteral("语音服务 speech-dispatcher 不能启动或连接");
            break;
        case QTextToSpeech::ErrorReason::Configuration:
            kind = QStringLiteral("语音服务 speech-dispatcher 的设置有误");
            break;
        case QTextToSpeech::ErrorReason::Input:
            kind = QStringLiteral("语音服务 speech-dispatcher 不能读这段文字");
            break;
        case QTextToSpeech::ErrorReason::Playback:
            kind = QStringLiteral("语音服务 speech-dispatcher 在读的时候出错");
            break;
        case QTextToSpeech::ErrorReason::NoError:
            kind = QStringLiteral("语音服务 speech-dispatcher 出错");
            break;
        }
        const QString words = tts_->errorString().trimmed();
        return words.isEmpty() ? kind + QStringLiteral("(它可能已被结束,或不再回答)")
                               : kind + QStringLiteral(": ") + words;
    }

signals:
    void stateChanged(lexi::SpeechState state, const QString& voice);
    void failed(const QString& reason);

private:
    struct Choice {
        QVoice voice;
        QLocale locale;
    };
    QTextToSpeech* tts_ = nullptr;
    QList<Choice> choices_;
    int current_ = -1;
};

class QtSpeechEngine : public SpeechEngine {
public:
    QtSpeechEngine() {
        thread_ = new QThread;
        thread_->setObjectName(QStringLiteral("speech"));
        worker_ = new SpeechWorker;
        worker_->moveToThread(thread_);
        connect(thread_, &QThread::finished, worker_, &QObject::deleteLater);
        connect(worker_, &SpeechWorker::failed, this, [this](const QString& reason) {
            QMutexLocker lock(&mutex_);
            failure_ = reason;
        });
        connect(worker_, &SpeechWorker::stateChanged, this,
                [this](SpeechState state, const QString& voice) {
                    state_ = state;
                    emit stateChanged(state, voice);
                });
        thread_->start();
        QMetaObject::invokeMethod(worker_, [this] {
            QList<SpeechVoice> voices;
            QString failure;
            worker_->start(voices, failure, [this] {
                QMutexLocker lock(&mutex_);
                connected_ = true;
                startedCondition_.wakeAll();
            });
            QMutexLocker lock(&mutex_);
            voices_ = voices;
            failure_ = failure;
            started_ = true;
            startedCondition_.wakeAll();
        });
    }

    ~QtSpeechEngine() override {
        thread_->quit();
        // A speech service that hangs keeps its thread; the program is ending anyway.
        if (thread_->wait(3000))
            delete thread_;
        else
            write_file(QStringLiteral("speech: the speech thread did not end"));
    }

    bool waitStarted(int timeoutMs) override {
        QMutexLocker lock(&mutex_);
        if (!answered_) {
            // A service that answers lists its voices within the caller's time; one that does
            // not even answer the connection is given a few seconds, not the whole wait.
            QDeadlineTimer all(timeoutMs);
            QDeadlineTimer connecting(std::min(timeoutMs, kConnectMs));
            while (!started_ && !connected_ && !connecting.hasExpired())
                startedCondition_.wait(&mutex_, connecting);
            while (!started_ && connected_ && !all.hasExpired())
                startedCondition_.wait(&mutex_, all);
            answered_ = true;
            ok_ = started_ && failure_.isEmpty();
            if (!started_)
                failure_ =
                    QStringLiteral("语音服务 speech-dispatcher 在 %1 秒内没有回答")
                        .arg((connected_ ? timeoutMs : std::min(timeoutMs, kConnectMs)) / 1000);
        }
        return ok_;
    }

    QString failure() const override {
        QMutexLocker lock(&mutex_);
        return failure_;
    }

    QList<SpeechVoice> voices() const override {
        QMutexLocker lock(&mutex_);
        return ok_ ? voices_ : QList<SpeechVoice>();
    }

    void say(const QString& text, int voice) override {
        if (!ok_)
            return;
        QMetaObject::invokeMethod(worker_,
                                  [worker = worker_, text, voice] { worker->say(text, voice); });
    }

    void stop() override {
        if (ok_)
            QMetaObject::invokeMethod(worker_, [worker = worker_] { worker->stop(); });
    }

    SpeechState state() const override { return state_; }

private:
    QThread* thread_;
    SpeechWorker* worker_;
    mutable QMutex mutex_;
    QWaitCondition startedCondition_;
    // How long the connection to the service may take (it starts the service when none runs).
    static constexpr int kConnectMs = 5000;
    QList<SpeechVoice> voices_;
    QString failure_;
    bool connected_ = false;
    bool started_ = false;
    bool answered_ = false;
    bool ok_ = false;
    SpeechState state_ = SpeechState::Ready;
};

} // namespace

std::unique_ptr<SpeechEngine> createSystemSpeechEngine() {
    return std::make_unique<QtSpeechEngine>();
}

} // namespace lexi

#include "qt_speech_engine.moc"
