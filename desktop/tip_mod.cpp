/*
 * Fills a freshly loaded tip window with a word, its transcription and its meaning, adds its three
 * buttons, then opens it with the zoom effect Mode picks. The old tip is unloaded first, so each
 * call starts from a new window. Labels are styled, filled and fitted before fitTexts and
 * A_Initialize, which lay out and draw by their final fonts and heights. With the tip setting off,
 * the call stops after the filling and opens nothing.
 */
#include "desktop/tip_mod.h"

#include "desktop/msg_form.h"
#include "effects/cls_crl_win.h"
#include "state/study_settings.h"

#include <QLabel>

namespace crlTipMod {

namespace {

constexpr int32_t kOpenSound = 13; // what a window's opening animation plays

// An empty family keeps the label's current one; whatever the family, each styled label ends bold,
// upright and black.
void styleLabel(QLabel* label, const QString& family, double points) {
    QFont f = label->font();
    if (!family.isEmpty())
        f.setFamily(family);
    f.setBold(true);
    f.setItalic(false);
    f.setPointSizeF(points);
    label->setFont(f);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(p);
}

} // namespace

void ShowWordTip(int32_t Mode, QWidget* TargetForm, QWidget* AnchorForm, const QString& English,
                 const QString& Pron, const QString& Chinese) {
    MsgForm::unload();
    MsgForm* tip = MsgForm::load();
    clsCrlWin& win = clsCrlWin::instance();
    win.setTipWindow([] { return MsgForm::load(); });

    styleLabel(tip->labEW, QString(), 16);
    styleLabel(tip->labPron, QStringLiteral("Arial"), 10);
    styleLabel(tip->labChi, QStringLiteral("Arial"), 11);
    tip->A_AddButton(0, QStringLiteral("已经学过!"), QStringLiteral("标记为已读"));
    tip->A_AddButton(1, QStringLiteral("跳过去吧>>"), QStringLiteral("跳过这个单词"));
    tip->A_AddButton(2, QStringLiteral("关上好!!"), QStringLiteral("不显示 Tip 平台"));
    const QString english = English.trimmed();
    QFont ew = tip->labEW->font();
    // The limit counts the trimmed word: a 16-character word gets 12 points and a 15-character one
    // keeps 16.
    ew.setPointSizeF(english.size() > 15 ? 12 : 16);
    tip->labEW->setFont(ew);
    tip->labEW->setText(english);
    tip->labPron->setText(Pron);
    tip->labChi->setText(Chinese.trimmed());
    // Heights are fitted only after the texts are set, since a wrapped height depends on them;
    // fitTexts then stacks the meaning and the buttons by these heights.
    for (QLabel* l : {tip->labEW, tip->labPron, tip->labChi})
        fitLabel(l);
    tip->fitTexts();
    tip->A_Initialize();
    if (!lexi::StudySettings.bTipOn)
        return;
    if (Mode == 0 && AnchorForm == TargetForm && TargetForm && TargetForm->isVisible()) {
        // The opening animation flies from the assistant onto itself and grows rectangles over
        // it: on an assistant already shown that only flashes a square where it stands. The tip
        // opens beside it with the opening's sound.
        win.ZoomOpen(TargetForm, 0, -1, true);
        QString sound;
        win.regGetSystemWave(sound, kOpenSound);
    } else if (Mode == 0)
        win.frmZoomFromObj(AnchorForm, TargetForm, 7, true);
    else if (Mode == 1)
        win.frmZoomToObj(AnchorForm, TargetForm);
    else if (Mode == 2)
        win.frmZoom(TargetForm, 10, 1, 0, -1, true);
    else if (Mode == 3)
        win.frmZoom(TargetForm, 11, 0, 0, -1, true);
    else if (Mode >= 4 && Mode <= 12)
        win.frmZoom(TargetForm, Mode - 4, 0, 0, -1, true);
}

} // namespace crlTipMod
