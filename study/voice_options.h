// The voice frame framVoice of the options tab, and the spoken-repetition switch beside it.
// The window owns chkStartVoice and txtSpeakWord (txtSpeakWord's checks are the numeric boxes'
// own) and attaches them here; the frame is placed by the window at 75,1950 twips on the tab.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;

namespace lexi {

class SpeechQueue;
struct SpeechVoice;
enum class SpeechState;

class VoiceFrame : public QGroupBox {
    Q_OBJECT
public:
    // Child of the options tab page; hidden until spoken repetition is ticked. Tells the queue
    // how many voices VoiceCB holds.
    VoiceFrame(SpeechQueue& speech, QWidget* parent);

    // chkStartVoice's toggled signal runs startVoiceClicked; labEnglish and labChinese give the
    // word queued at that moment.
    void attachStartVoice(QCheckBox* chkStartVoice, QLineEdit* txtSpeakWord,
                          const QLabel* labEnglish, const QLabel* labChinese);
    // The window's loading: tick chkStartVoice, untick it, disable it. With speech switched on
    // and an engine that lists voices, the option stays enabled, the lists offer the voices and
    // bVoiceReady is -1; switched on without one, the learner is told once.
    void InitVoiceOption();
    // How long the loading waits for the engine's voices.
    static constexpr int kEngineStartMs = 20000;
    // chkStartVoice click: show or hide the frame, bVoiceOn, iSpeakSeconds/iSpeakLeft from
    // txtSpeakWord, and with Auto on queue the current word.
    void startVoiceClicked(bool ticked);
    // "Test Voice ": the English phrase, then the Chinese one, a line of the frame saying how far
    // it got and how it ended; only a failed engine is told in a box.
    void commandTestVoiceClick();

    QComboBox* Combo1; // word voice
    QComboBox* Combo2; // letter voice
    QComboBox* Combo3; // Chinese voice
    QComboBox* Combo4; // order 1 … 4
    QComboBox* Combo5;
    QComboBox* Combo6;
    QComboBox* Combo7;
    QListWidget* VoiceCB; // hidden: the voice numbers behind Combo1 … Combo3
    QCheckBox* CheckReadNewWord;
    QCheckBox* CheckReadChinese;
    QCheckBox* CheckReadABC;
    QCheckBox* CheckDBClick;
    QCheckBox* CheckTip;
    QSlider* VolumeSldr;
    QSlider* RateSldr;
    QCheckBox* chkLockProgram;
    QPushButton* commandTestVoice;
    QLabel* labTestResult;

private:
    bool attachEngine();
    void fillVoiceLists(const QList<SpeechVoice>& voices);
    // The voice number behind a list position into number; false (number kept) when none.
    bool voiceNumberAt(int position, int16_t& number) const;
    void readVoiceOrder();
    void testStepped(SpeechState state);
    void reportTestFailure();

    SpeechQueue& speech_;
    QCheckBox* chkStartVoice_ = nullptr;
    QLineEdit* txtSpeakWord_ = nullptr;
    QPointer<const QLabel> labEnglish_;
    QPointer<const QLabel> labChinese_;
    // The voice test: 1 while its English phrase is spoken, 2 the Chinese one, 0 otherwise.
    int testPhase_ = 0;
    bool testSpoken_ = false; // the phrase of this phase has begun to sound
    QMetaObject::Connection testConnection_;
};

} // namespace lexi
