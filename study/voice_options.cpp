#include "study/voice_options.h"

#include "library/debug_log.h"
#include "platform/dialogs.h"
#include "platform/study_timers.h"
#include "platform/twips.h"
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
#include <QStyle>
#include <QStyleOptionComboBox>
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

// The order lists' entries: the kinds of Part's VoiceOrder, then nothing.
constexpr int kLettersKind = 0, kWordKind = 1, kChineseKind = 2, kNothing = 3;
// The order row, and how far the controls the design puts below the lists move down for it.
constexpr int kOrderRow = 1170, kOrderLeft = 660, kOrderPitch = 832;
constexpr int kBelowOrders = kOrderRow + 315 + 30 - 1245; // the design's first row below: 1245

// The list's current text at the largest size, from its own down to 7 points, that shows it
// whole.
void fitCurrentText(QComboBox* combo) {
    QFont font = combo->parentWidget()->font();
    // The list's own frame, margins and arrow, as its style sizes them around a text.
    QStyleOptionComboBox option;
    option.initFrom(combo);
    const QSize text(100, QFontMetrics(font).height());
    const int chrome =
        combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, combo).width() -
        text.width();
    const int room = combo->width() - chrome;
    for (double size = font.pointSizeF(); size >= 7; size -= 0.5) {
        font.setPointSizeF(size);
        if (QFontMetrics(font).horizontalAdvance(combo->currentText()) <= room)
            break;
    }
    combo->setFont(font);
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
    const int rows[3] = {180, 510, 840};
    QComboBox** voices[3] = {&Combo1, &Combo2, &Combo3};
    QComboBox** orders[4] = {&Combo4, &Combo5, &Combo6, &Combo7};
    // The voice lists as wide as the frame allows, so the engine's names show whole; the four
    // order lists side by side on a row of their own below them.
    for (int i = 0; i < 3; ++i) {
        auto* label = place(new QLabel(voiceLabels[i], this), "", 135, rows[i] + 45, 870, 240);
        label->setObjectName(QStringLiteral("labVoiceKind%1").arg(i + 1));
        *voices[i] = place(new QComboBox(this), "", 1005, rows[i], 2985, 315);
        (*voices[i])->setObjectName(QStringLiteral("Combo%1").arg(i + 1));
        (*voices[i])->setAccessibleName(voiceLabels[i].chopped(1));
        // A long name shown whole: smaller type where the design's would not hold it.
        connect(*voices[i], &QComboBox::currentTextChanged, this,
                [combo = *voices[i]] { fitCurrentText(combo); });
    }
    place(new QLabel(QStringLiteral("顺序:"), this), "labVoiceOrder", 135, kOrderRow + 45, 510,
          240);
    // What each place speaks: the word, its letters, its meaning, or nothing. Each place starts
    // on a kind of its own (the word, then its letters, then the meaning), not all four on the
    // letters.
    const int firstKinds[4] = {kWordKind, kLettersKind, kChineseKind, kNothing};
    for (int i = 0; i < 4; ++i) {
        QComboBox* order =
            place(new QComboBox(this), "", kOrderLeft + i * kOrderPitch, kOrderRow, 802, 315);
        order->setObjectName(QStringLiteral("Combo%1").arg(i + 4));
        order->setToolTip(QStringLiteral("发音顺序%1").arg(i + 1));
        order->setAccessibleName(order->toolTip());
        order->addItems({QStringLiteral("字母"), QStringLiteral("单词"), QStringLiteral("中文"),
                         QStringLiteral("不读")});
        order->setCurrentIndex(firstKinds[i]);
        *orders[i] = order;
        connect(order, &QComboBox::activated, this, [this] { readVoiceOrder(); });
        connect(order, &QComboBox::currentTextChanged, this, [order] { fitCurrentText(order); });
        fitCurrentText(order);
    }
    readVoiceOrder();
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

    // The design's controls below the lists, moved down by the order row.
    constexpr int down = kBelowOrders;
    CheckReadNewWord = checkBox(this, "CheckReadNewWord", QStringLiteral("读新单词"), 1605,
                                1245 + down, 1200, true);
    CheckReadChinese = checkBox(this, "CheckReadChinese", QStringLiteral("读中文意思"), 135,
                                1245 + down, 1440, false);
    CheckReadABC = checkBox(this, "CheckReadABC", QStringLiteral("当读单词时读字母"), 135,
                            1485 + down, 2700, true);
    CheckDBClick = checkBox(this, "CheckDBClick", QStringLiteral("当双击窗口时读字母和单词"), 135,
                            1710 + down, 3300, true);
    CheckDBClick->setEnabled(false);
    CheckTip =
        checkBox(this, "CheckTip", QStringLiteral("当Tip时读单词"), 135, 1935 + down, 2700, true);
    CheckTip->setEnabled(false);
    const auto flag = [this](QCheckBox* box, int16_t StudySettingsRecord::*field) {
        connect(box, &QCheckBox::toggled, this,
                [this, field](bool on) { speech_.settings().*field = on ? -1 : 0; });
    };
    flag(CheckReadNewWord, &StudySettingsRecord::bReadNewWord);
    flag(CheckReadChinese, &StudySettingsRecord::bReadChinese);
    flag(CheckReadABC, &StudySettingsRecord::bReadLetters);
    flag(CheckTip, &StudySettingsRecord::bReadOnTip);

    place(new QLabel(QStringLiteral("音量"), this), "labVolume", 135, 2205 + down, 1400, 240);
    VolumeSldr =
        place(new QSlider(Qt::Horizontal, this), "VolumeSldr", 1590, 2205 + down, 2340, 240);
    VolumeSldr->setToolTip(
        QStringLiteral("Changes voice playback volume: "
                       "注意不要与系统的音量条交换调整，可能会导致乐词仔死机!!!"));
    place(new QLabel(QStringLiteral("中英文朗读速度:"), this), "labRate", 135, 2475 + down, 1440,
          240);
    RateSldr = place(new QSlider(Qt::Horizontal, this), "RateSldr", 1605, 2475 + down, 2325, 225);
    // Where speech is heard: at the engine's full volume and its usual speed (the sliders change
    // neither), not at the far left, which would read as silent and slowest.
    VolumeSldr->setRange(0, 100);
    VolumeSldr->setValue(100);
    RateSldr->setRange(-10, 10);
    RateSldr->setValue(0);
    RateSldr->setToolTip(QStringLiteral("Changes voice playback rate"));
    VolumeSldr->setAccessibleName(QStringLiteral("音量"));
    RateSldr->setAccessibleName(QStringLiteral("中英文朗读速度"));
    chkLockProgram = checkBox(this, "chkLockProgram", QStringLiteral("发音时锁定程序"), 135,
                              2820 + down, 2100, false);
    chkLockProgram->setToolTip(
        QStringLiteral("语音组件朗读时程序可能会停止响应;锁定程序可能会有帮助"));
    commandTestVoice = place(new QPushButton(QStringLiteral("Test Voice "), this),
                             "commandTestVoice", 2370, 2790 + down, 1560, 300);
    connect(commandTestVoice, &QPushButton::clicked, this, [this] { commandTestVoiceClick(); });
    // The voice test's progress and result, a line in the frame rather than a chain of boxes.
    labTestResult = place(new QLabel(this), "labTestResult", 135, 3105 + down, 3855, 240);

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
    StudySettingsRecord& settings = speech_.settings();
    disconnect(testConnection_);
    testPhase_ = 0;
    SpeechEngine* engine = speech_.engine();
    if (!engine) {
        labTestResult->setText(QStringLiteral("没有语音引擎,不能使用语音功能."));
        return;
    }
    // An engine that failed is the error the test reports, its one box.
    if (engine->state() == SpeechState::Failed) {
        reportTestFailure();
        return;
    }
    // The English phrase with the word's voice, then, once it has been spoken, the Chinese one
    // with the meaning's voice; the frame says how far it has got.
    testConnection_ = connect(engine, &SpeechEngine::stateChanged, this,
                              [this](SpeechState state) { testStepped(state); });
    testPhase_ = 1;
    testSpoken_ = false;
    labTestResult->setText(QStringLiteral("正在读 [Test Voice] ..."));
    speech_.speakNow(QStringLiteral("Test Voice"), settings.iWordVoice);
}

void VoiceFrame::testStepped(SpeechState state) {
    StudySettingsRecord& settings = speech_.settings();
    if (state == SpeechState::Failed) {
        reportTestFailure();
        return;
    }
    // A phrase is over once it has been spoken and the engine is ready again (not at the ready
    // of a text the phrase cut off).
    if (state == SpeechState::Speaking)
        testSpoken_ = true;
    if (state != SpeechState::Ready || !testSpoken_)
        return;
    testSpoken_ = false;
    if (testPhase_ == 1) {
        testPhase_ = 2;
        labTestResult->setText(QStringLiteral("正在读 [Test Voice测试中英文语音] ..."));
        speech_.speakNow(QStringLiteral("Test Voice测试中英文语音"), settings.iChineseVoice);
        voiceNumberAt(Combo1->currentIndex(), settings.iWordVoice);
        return;
    }
    disconnect(testConnection_);
    testPhase_ = 0;
    labTestResult->setText(QStringLiteral("读完了. 都听到就能用了; 没听到请检查声音."));
}

void VoiceFrame::reportTestFailure() {
    disconnect(testConnection_);
    testPhase_ = 0;
    labTestResult->clear();
    const SpeechEngine* engine = speech_.engine();
    StudyTimersPause pause;
    Dialogs::inform(this, QStringLiteral("出现错误,不能正常使用语音功能,请重新安装语音部分:") +
                              (engine ? engine->failure() : QString()));
}

} // namespace lexi
