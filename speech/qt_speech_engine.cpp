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
#include <memory>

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

// What the worker's start reports, shared by the engine and the worker: a worker still held by a
// service that does not answer outlives its engine (the engine stops waiting for it), and then
// writes into its own copy, never into the memory of an engine that is gone.
struct StartReport {
    QMutex mutex;
    QWaitCondition changed;
    QList<SpeechVoice> voices;
    QString failure;
    bool connected = false;
    bool started = false;
};

class QtSpeechEngine : public SpeechEngine {
public:
    QtSpeechEngine() : report_(std::make_shared<StartReport>()) {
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
        QMetaObject::invokeMethod(worker_, [worker = worker_, report = report_] {
            QList<SpeechVoice> voices;
            QString failure;
            worker->start(voices, failure, [&report] {
                QMutexLocker lock(&report->mutex);
                report->connected = true;
                report->changed.wakeAll();
            });
            QMutexLocker lock(&report->mutex);
            report->voices = voices;
            report->failure = failure;
            report->started = true;
            report->changed.wakeAll();
        });
    }

    ~QtSpeechEngine() override {
        thread_->quit();
        // A speech service that hangs keeps its thread until it lets go of the connection; the
        // thread then ends by itself and is deleted in the event loop.
        if (thread_->wait(3000)) {
            delete thread_;
        } else {
            write_file(QStringLiteral("speech: the speech thread did not end"));
            connect(thread_, &QThread::finished, thread_, &QObject::deleteLater);
        }
    }

    bool waitStarted(int timeoutMs) override {
        QMutexLocker lock(&mutex_);
        if (!answered_) {
            // A service that answers lists its voices within the caller's time; one that does
            // not even answer the connection is given a few seconds, not the whole wait.
            StartReport& r = *report_;
            QMutexLocker reported(&r.mutex);
            QDeadlineTimer all(timeoutMs);
            QDeadlineTimer connecting(std::min(timeoutMs, kConnectMs));
            while (!r.started && !r.connected && !connecting.hasExpired())
                r.changed.wait(&r.mutex, connecting);
            while (!r.started && r.connected && !all.hasExpired())
                r.changed.wait(&r.mutex, all);
            answered_ = true;
            if (r.started) {
                voices_ = r.voices;
                failure_ = r.failure;
            } else {
                failure_ =
                    QStringLiteral("语音服务 speech-dispatcher 在 %1 秒内没有回答")
                        .arg((r.connected ? timeoutMs : std::min(timeoutMs, kConnectMs)) / 1000);
            }
            ok_ = r.started && failure_.isEmpty();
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
    std::shared_ptr<StartReport> report_;
    mutable QMutex mutex_;
    // How long the connection to the service may take (it starts the service when none runs).
    static constexpr int kConnectMs = 5000;
    QList<SpeechVoice> voices_;
    QString failure_;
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
