// The desktop's speech engine: Qt TextToSpeech through speech-dispatcher (espeak-ng voices). The
// engine lives in a thread of its own: starting it lists thousands of voices (seconds), and a
// speech service that stops answering must never hold the windows.
#include "library/debug_log.h"
#include "speech/speech_engine.h"

#include <QLocale>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QTextToSpeech>
#include <QThread>
#include <QVoice>
#include <QWaitCondition>
#include <algorithm>

namespace lexi {

namespace {

// Lives in the engine's thread; everything it does runs there.
class SpeechWorker : public QObject {
    Q_OBJECT
public:
    // Connects to the speech service and lists the English and Chinese voices (no variants).
    void start(QList<SpeechVoice>& voices, QString& failure) {
        tts_ = new QTextToSpeech(QStringLiteral("speechd"), this);
        if (tts_->state() == QTextToSpeech::Error) {
            failure = QStringLiteral("不能连接语音服务 speech-dispatcher: ") + tts_->errorString();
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

signals:
    void stateChanged(lexi::SpeechState state, const QString& voice);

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
        connect(worker_, &SpeechWorker::stateChanged, this,
                [this](SpeechState state, const QString& voice) {
                    state_ = state;
                    emit stateChanged(state, voice);
                });
        thread_->start();
        QMetaObject::invokeMethod(worker_, [this] {
            QList<SpeechVoice> voices;
            QString failure;
            worker_->start(voices, failure);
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
            if (!started_)
                startedCondition_.wait(&mutex_, timeoutMs);
            answered_ = true;
            ok_ = started_ && failure_.isEmpty();
            if (!started_)
                failure_ = QStringLiteral("语音服务 speech-dispatcher 在 %1 秒内没有回答")
                               .arg(timeoutMs / 1000);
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
    QList<SpeechVoice> voices_;
    QString failure_;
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
