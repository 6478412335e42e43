// The study window's side of the desktop word displays: the "使用浮动窗口" and "使用Tip窗口"
// options, what each tick does for the floating bar and the tips, and handing words to the bar.
#include "desktop/frm_assist.h"
#include "desktop/msg_form.h"
#include "desktop/tip_mod.h"
#include "desktop/word_frm.h"
#include "library/word_text.h"
#include "platform/twips.h"
#include "state/study_settings.h"
#include "study/numeric_box.h"
#include "study/speech_queue.h"
#include "study/word_position.h"
#include "study/word_study.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using lexi::StudySettings;

namespace {

const QString kNeedsAuto = QStringLiteral("需要打开自动设置并设置好恰当时时间间隔");

QString tipTwoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

void WordStudy::buildDesktopOptions(QWidget* tab, QWidget* frame5) {
    chkShowTopWin = new QCheckBox(QStringLiteral("使用浮动窗口"), tab);
    chkShowTopWin->setObjectName(QStringLiteral("chkShowTopWin"));
    chkShowTopWin->setGeometry(lexi::pxRect(1320, 165, 1560, 210));
    chkShowTopWin->setToolTip(kNeedsAuto);
    connect(chkShowTopWin, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            StudySettings.bFloatBar = -1;
            WordFrm::load()->show();
            ShowWord();
        } else {
            StudySettings.bFloatBar = 0;
            WordFrm::unload();
        }
    });

    chkTipWin = new QCheckBox(QStringLiteral("使用Tip窗口"), frame5);
    chkTipWin->setObjectName(QStringLiteral("chkTipWin"));
    chkTipWin->setGeometry(lexi::pxRect(105, 210, 1290, 225));
    chkTipWin->setToolTip(kNeedsAuto);
    connect(chkTipWin, &QCheckBox::toggled, this, [this](bool on) {
        auto& s = StudySettings;
        if (on) {
            s.bTipOn = -1;
            s.iTipSeconds = static_cast<int16_t>(lexi::NumericBox::numberOf(txtTipNumber->text()));
            s.iCloseTipSeconds =
                static_cast<int16_t>(lexi::NumericBox::numberOf(txtCloseTip->text()));
        } else {
            s.bTipOn = 0;
            frmAssist::unload();
            MsgForm::unload();
        }
    });
}

bool WordStudy::desktopWindowShown() const {
    const WordFrm* bar = WordFrm::loaded();
    const frmAssist* assistant = frmAssist::loaded();
    return (bar && bar->isVisible()) || (assistant && assistant->isVisible());
}

void WordStudy::hideForMemorising() {
    if (StudySettings.bRememberMode && desktopWindowShown())
        hide();
}

void WordStudy::showStudyWindow() {
    // Out of memorising mode first, or the next tick would hide the window again.
    StudySettings.bRememberMode = 0;
    chkRemberWord->setChecked(false);
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void WordStudy::desktopWindowGone() {
    // Hidden by memorising mode with nothing else left: the learner needs this window back.
    if (StudySettings.bRememberMode && isHidden() && !desktopWindowShown())
        show();
}

void WordStudy::desktopSecond() {
    auto& s = StudySettings;
    if (s.bFloatBar) {
        WordFrm::load()->clsEng->RaiseASecond();
        hideForMemorising();
    }
    if (s.bTipOn) {
        bool opened = false;
        // As the automatic advance: a shortened tip period restarts a longer countdown.
        s.iTipLeft = std::min(s.iTipLeft, s.iTipSeconds);
        if (s.iTipLeft == 0) {
            frmAssist* assistant = frmAssist::load();
            assistant->show();
            crlTipMod::ShowWordTip(0, assistant, assistant, labEnglish->text(), labPron->text(),
                                   labChinese->text());
            if (MsgForm* tip = MsgForm::loaded()) {
                tip->iCloseLeft = s.iCloseTipSeconds;
                opened = true;
                // With speech on, the tip's word is heard as it shows.
                if (s.bReadOnTip && lexi::bVoiceReady == -1)
                    speech->speakNow(DeleDotChar(labEnglish->text()), s.iWordVoice);
            }
            s.iTipLeft = s.iTipSeconds;
            assistant->update();
        }
        s.iTipLeft -= 1;
        labTipMessage->setText(tipTwoDigits(s.iTipLeft) + QStringLiteral("->") +
                               tipTwoDigits(s.iTipSeconds));
        labTipMessage->adjustSize();
        // A tip closes its close-time after it opened; with 0, at the next tick.
        if (MsgForm* tip = MsgForm::loaded(); tip && !opened) {
            tip->iCloseLeft -= 1;
            if (tip->iCloseLeft <= 0)
                MsgForm::unload();
        }
        hideForMemorising();
    }
    desktopWindowGone();
}

void WordStudy::updateBar(bool hasWord) {
    if (!hasWord || !StudySettings.bFloatBar) {
        WordFrm::unload();
        return;
    }
    WordFrm* bar = WordFrm::load();
    if (!bar->isVisible())
        bar->show();
    bar->ShowWord(labEnglish->text(), labChinese->text(), labPron->text());
}

int32_t WordStudy::currentRow() const {
    return lexi::CurPos.lRow;
}

int32_t WordStudy::rowCount() const {
    return lexi::CurPos.lRows;
}

bool WordStudy::voiceReady() const {
    return lexi::bVoiceReady != 0;
}
