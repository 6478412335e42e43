#include "desktop/frm_assist.h"

#include "app/window_helpers.h"
#include "desktop/bar_menu.h"
#include "desktop/desktop_pictures.h"
#include "desktop/msg_form.h"
#include "desktop/picture_box.h"
#include "desktop/word_frm.h"
#include "effects/cls_crl_win.h"
#include "settings/reg_class.h"
#include "settings/twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <cmath>

namespace lexi {

std::optional<float> positionFromText(const QString& text) {
    bool ok = false;
    const float v = text.trimmed().toFloat(&ok);
    // Far beyond any screen (or not finite) is no position a window can take.
    constexpr float kLimit = 1.0e7f;
    if (!ok || !std::isfinite(v) || std::fabs(v) > kLimit)
        return std::nullopt;
    return v;
}

QString positionText(float twips) {
    return QString::number(twips, 'g', 7);
}

} // namespace lexi

namespace {

const QString kMajor = QStringLiteral("Lesson");

float storedPosition(const QString& name, float fallback) {
    const QString text =
        RegClass::instance().GetRegValue(name, kMajor, lexi::positionText(fallback));
    return lexi::positionFromText(text).value_or(fallback);
}

} // namespace

frmAssist::frmAssist()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmAssist"));
    lexi::installCaptionDrag(this);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const float halfWidth =
        screen ? static_cast<float>(lexi::twips(screen->geometry().width())) / 2 : 0;
    const float top = storedPosition(QStringLiteral("FPTOP"), 0);
    const float left = storedPosition(QStringLiteral("FPLEFT"), halfWidth);
    setGeometry(lexi::px(static_cast<int>(std::lround(left))),
                lexi::px(static_cast<int>(std::lround(top))), lexi::px(570), lexi::px(600));
    lexi::MakeTopmost(this);
}

void frmAssist::unloading() {
    frmAssist* a = this;
    RegClass& reg = RegClass::instance();
    reg.SaveRegValue(kMajor, QStringLiteral("FPTOP"),
                     lexi::positionText(static_cast<float>(lexi::twips(a->y()))));
    reg.SaveRegValue(kMajor, QStringLiteral("FPLEFT"),
                     lexi::positionText(static_cast<float>(lexi::twips(a->x()))));
    if (MsgForm* tip = MsgForm::loaded())
        tip->hide();
    MsgForm::unload();
    // Flies into the bar, which is loaded (and stays hidden) for this when it was not.
    clsCrlWin::instance().frmZoomToObj(WordFrm::load(), a);
}

void frmAssist::mousePressEvent(QMouseEvent* event) {
    // The left button was taken by the caption drag.
    if (event->button() != Qt::LeftButton)
        lexi::ShowBarMenu();
}

void frmAssist::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), lexi::systemColour(1));
    p.drawPixmap(0, 0, lexi::assistantPicture(size()));
}

void frmAssist::closeEvent(QCloseEvent* event) {
    event->ignore();
    unload();
}
