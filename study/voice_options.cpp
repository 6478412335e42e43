#include "study/voice_options.h"

#include "library/debug_log.h"
#include "settings/dialogs.h"
#include "settings/study_timers.h"
#include "settings/twips.h"
#include "speech/speech_engine.h"
#include "study/speech_queue.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>

namespace lexi {

namespace {

template <class W> W* place(W* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(pxRect(left, top, width, height));
    return widget;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text, int left, int top,
                    int width, bool ticked) {
    auto* box = place(new QCheckBox(text, parent), name, left, top, width, 240);
    box->setChecked(ticked);
    return box;
}

// The leading digits of the text as a number, 0 when there are none.
int16_t leadingNumber(const QString& text) {
    int value = 0;
    for (QChar c : text.trimmed()) {
        if (c < u'0' || c > u'9' || value > 3276)
            break;
        value = value * 10 + (c.unicode() - u'0');
    }
    return static_cast<int16_t>(value);
}

} // namespace

VoiceFrame::VoiceFrame(SpeechQueue& speech, QWidget* parent)
    : QGroupBox(QStringLiteral("语音引擎"), parent), speech_(speech) {
    setObjectName(QStringLiteral("framVoice"));
    setGeometry(pxRect(75, 1950, 4125, 3780));

    const QString voiceLabels[3] = {QStringLiteral("单词语音:"), QStringLiteral("字母语音:"),
                                    QStringLiteral("中文语音:")};
    const int rows[4] = {180, 525, 870, 1215};
    QComboBox** voices[3] = {&Combo1, &Combo2, &Combo3};
    QComboBox** orders[4] = {&Combo4, &Combo5, &Combo6, &Combo7};
    for (int i = 0; i < 3; ++i) {
        auto* label = place(new QLabel(voiceLabels[i], this), "", 135, rows[i] + 45, 870, 240);
        label->setObjectName(QStringLiteral("labVoiceKind%1").arg(i + 1));
        *voices[i] = place(new QComboBox(this), "", 1005, rows[i], 1605, 315);
        (*voices[i])->setObjectName(QStringLiteral("Combo%1").arg(i + 1));
        (*voices[i])->setAccessibleName(voiceLabels[i].chopped(1));
    }
    // No speech engine lists voices; the order lists offer the three kinds a place can speak.
    for (int i = 0; i < 4; ++i) {
        QComboBox* order = place(new QComboBox(this), "", 2730, rows[i], 1260, 315);
        order->setObjectName(QStringLiteral("Combo%1").arg(i + 4));
        order->setToolTip(QStringLiteral("发音顺序%1").arg(i + 1));
        order->setAccessibleName(order->toolTip());
        order->addItems(
            {QStringLiteral("字母"), QStringLiteral("英文单词"), QStringLiteral("中文意思")});
        const int kind = VoiceOrder(i + 1);
        order->setCurrentIndex(kind >= 0 && kind < 3 ? kind : -1);
        *orders[i] = order;
        connect(order, &QComboBox::activated, this, [this] { readVoiceOrder(); });
    }
    VoiceCB = new QListWidget(this);
    VoiceCB->setObjectName(QStringLiteral("VoiceCB"));
    VoiceCB->setAccessibleName(QStringLiteral("语音列表"));
    VoiceCB->hide();

    connect(Combo1, &QComboBox::currentIndexChanged, this,
            [this](int i) { voiceNumberAt(i, speech_.settings().iWordVoice); });
    connect(Combo2, &QComboBox::currentIndexChanged, this,
            [this](int i) { voiceNumberAt(i, speech_.settings().iLetterVoice); });
    connect(Combo3, &QComboBox::currentIndexChanged, this,
            [this](int i) { voiceNumberAt(i, speech_.settings().iChineseVoice); });

    CheckReadNewWord =
        checkBox(this, "CheckReadNewWord", QStringLiteral("读新单词"), 1605, 1245, 1200, true);
    CheckReadChinese =
        checkBox(this, "CheckReadChinese", QStringLiteral("读中文意思"), 135, 1245, 1440, false);
    CheckReadABC =
        checkBox(this, "CheckReadABC", QStringLiteral("当读单词时读字母"), 135, 1485, 2700, true);
    CheckDBClick = checkBox(this, "CheckDBClick", QStringLiteral("当双击窗口时读字母和单词"), 135,
                            1710, 3300, true);
    CheckDBClick->setEnabled(false);
    CheckTip = checkBox(this, "CheckTip", QStringLiteral("当Tip时读单词"), 135, 1935, 2700, true);
    CheckTip->setEnabled(false);
    const auto flag = [this](QCheckBox* box, int16_t StudySettingsRecord::*field) {
        connect(box, &QCheckBox::toggled, this,
                [this, field](bool on) { speech_.settings().*field = on ? -1 : 0; });
    };
    flag(CheckReadNewWord, &StudySettingsRecord::bReadNewWord);
    flag(CheckReadChinese, &StudySettingsRecord::bReadChinese);
    flag(CheckReadABC, &StudySettingsRecord::bReadLetters);
    flag(CheckTip, &StudySettingsRecord::bReadOnTip);

    place(new QLabel(QStringLiteral("音量"), this), "labVolume", 135, 2205, 1400, 240);
    VolumeSldr = place(new QSlider(Qt::Horizontal, this), "VolumeSldr", 1590, 2205, 2340, 240);
    VolumeSldr->setToolTip(
        QStringLiteral("Changes voice playback volume: "
                       "注意不要与系统的音量条交换调整，可能会导致乐词仔死机!!!"));
    place(new QLabel(QStringLiteral("中英文朗读速度:"), this), "labRate", 135, 2475, 1440, 240);
    RateSldr = place(new QSlider(Qt::Horizontal, this), "RateSldr", 1605, 2475, 2325, 225);
    RateSldr->setToolTip(QStringLiteral("Changes voice playback rate"));
    VolumeSldr->setAccessibleName(QStringLiteral("音量"));
    RateSldr->setAccessibleName(QStringLiteral("中英文朗读速度"));
    chkLockProgram =
        checkBox(this, "chkLockProgram", QStringLiteral("发音时锁定程序"), 135, 2820, 2100, false);
    chkLockProgram->setToolTip(
        QStringLiteral("语音组件朗读时程序可能会停止响应;锁定程序可能会有帮助"));
    commandTestVoice = place(new QPushButton(QStringLiteral("Test Voice "), this),
                             "commandTestVoice", 2370, 2790, 1560, 300);
    connect(commandTestVoice, &QPushButton::clicked, this, [this] { commandTestVoiceClick(); });

    // The frame's caption is red; its controls keep the usual text colour.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QPalette own = child->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            own.setColor(group, QPalette::WindowText, palette().color(group, QPalette::WindowText));
        child->setPalette(own);
    }
    QPalette caption = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        caption.setColor(group, QPalette::WindowText, QColor(255, 0, 0));
    setPalette(caption);

    speech_.setVoiceList(VoiceCB);
    hide();
}

bool VoiceFrame::voiceNumberAt(int position, int16_t& number) const {
    // A position with no voice behind it leaves the setting as it was.
    QListWidgetItem* item = position >= 0 ? VoiceCB->item(position) : nullptr;
    if (item)
        number = static_cast<int16_t>(item->data(Qt::UserRole).toInt());
    return item != nullptr;
}

void VoiceFrame::readVoiceOrder() {
    const QComboBox* orders[4] = {Combo4, Combo5, Combo6, Combo7};
    for (int i = 0; i < 4; ++i)
        VoiceOrder(i + 1) = orders[i]->currentIndex();
}

void VoiceFrame::attachStartVoice(QCheckBox* chkStartVoice, QLineEdit* txtSpeakWord,
                                  const QLabel* labEnglish, const QLabel* labChinese) {
    chkStartVoice_ = chkStartVoice;
    txtSpeakWord_ = txtSpeakWord;
    labEnglish_ = labEnglish;
    labChinese_ = labChinese;
    if (chkStartVoice_)
        connect(chkStartVoice_, &QCheckBox::toggled, this,
                [this](bool ticked) { startVoiceClicked(ticked); });
}

void VoiceFrame::InitVoiceOption() {
    if (!chkStartVoice_)
        return;
    chkStartVoice_->setChecked(true);
    chkStartVoice_->setChecked(false);
    bVoiceReady = 0;
    if (speechSwitchedOn() && attachEngine())
        return;
    chkStartVoice_->setEnabled(false);
}

bool VoiceFrame::attachEngine() {
    SpeechEngine* engine = speechEngine();
    QString why = QStringLiteral("没有语音引擎");
    if (engine) {
        // Listing the voices takes a few seconds while the splash says it checks speech.
        if (engine->waitStarted(kEngineStartMs) && !engine->voices().isEmpty()) {
            fillVoiceLists(engine->voices());
            speech_.setEngine(engine);
            bVoiceReady = -1;
            return true;
        }
        why = engine->failure();
    }
    // The window loads once a run, so the learner is told once; the window is not shown yet,
    // so the box stands on its own like start-up's.
    StudyTimersPause pause;
    Dialogs::inform(nullptr, QStringLiteral("语音功能已经打开,但是现在不能使用:\n") + why +
                                 QStringLiteral("\n\n乐词仔这次不使用语音功能."));
    write_file(QStringLiteral("speech: not available: ") + why);
    return false;
}

void VoiceFrame::fillVoiceLists(const QList<SpeechVoice>& voices) {
    for (int i = 0; i < voices.size(); ++i) {
        auto* entry = new QListWidgetItem(voices[i].name, VoiceCB);
        entry->setData(Qt::UserRole, i);
    }
    for (QComboBox* list : {Combo1, Combo2, Combo3}) {
        const QSignalBlocker quiet(list);
        for (const SpeechVoice& voice : voices)
            list->addItem(voice.name);
        list->setCurrentIndex(-1);
    }
    const DefaultVoices chosen = defaultVoices(voices);
    const int english = std::max(chosen.english, 0);
    Combo1->setCurrentIndex(english);
    Combo2->setCurrentIndex(english);
    Combo3->setCurrentIndex(chosen.chinese >= 0 ? chosen.chinese : english);
}

void VoiceFrame::startVoiceClicked(bool ticked) {
    StudySettingsRecord& settings = speech_.settings();
    if (ticked) {
        show();
        settings.bVoiceOn = -1;
        const int16_t seconds = leadingNumber(txtSpeakWord_ ? txtSpeakWord_->text() : QString());
        settings.iSpeakSeconds = seconds;
        settings.iSpeakLeft = seconds;
        if (settings.bAutoOn)
            speech_.AddSpeakMessage(labEnglish_ ? labEnglish_->text() : QString(),
                                    labChinese_ ? labChinese_->text() : QString());
    } else {
        hide();
        settings.bVoiceOn = 0;
    }
}

void VoiceFrame::commandTestVoiceClick() {
    StudyTimersPause pause;
    StudySettingsRecord& settings = speech_.settings();
    // An engine that failed is the error the test reports; without one the test goes on to its
    // questions, as selecting a voice cannot fail.
    SpeechEngine* engine = speech_.engine();
    if (engine && engine->state() == SpeechState::Failed) {
        Dialogs::inform(this, QStringLiteral("出现错误,不能正常使用语音功能,请重新安装语音部分:") +
                                  engine->failure());
        return;
    }
    speech_.speakNow(QStringLiteral("Test Voice"), settings.iWordVoice);
    if (Dialogs::ask(this, QStringLiteral("你听到读 [Test Voice]  的声音了吗?"))) {
        Dialogs::inform(this, QStringLiteral("Ok,现在你可以使用读英文语音引擎了! ^_^ "));
    } else {
        QApplication::beep();
        Dialogs::inform(
            this,
            QStringLiteral("这样啊....,看来你可能没有装英文语音引擎或是需要重新装一下了! ^_^ "));
    }
    speech_.speakNow(QStringLiteral("Test Voice测试中英文语音"), settings.iChineseVoice);
    voiceNumberAt(Combo1->currentIndex(), settings.iWordVoice);
    if (Dialogs::ask(this, QStringLiteral("你听到读 [Test Voice测试中英文语音] 的声音了吗?"))) {
        Dialogs::inform(this, QStringLiteral("Ok,现在你可以使用读中文和字母的语音引擎了! ^_^ "));
    } else {
        QApplication::beep();
        Dialogs::inform(
            this,
            QStringLiteral("这样啊....,看来你可能没有装中文语音引擎或是需要重新装一下了! ^_^ "));
    }
}

} // namespace lexi
