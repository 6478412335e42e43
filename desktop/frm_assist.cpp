#include "desktop/frm_assist.h"

#include "desktop/bar_menu.h"
#include "desktop/desktop_pictures.h"
#include "desktop/msg_form.h"
#include "desktop/word_frm.h"
#include "effects/cls_crl_win.h"
#include "effects/screen_places.h"
#include "platform/twips.h"
#include "settings/reg_class.h"
#include "state/study_link.h"
#include "widgets/picture_box.h"
#include "widgets/window_helpers.h"

#include <QBitmap>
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

QPoint assistantHome(const QRect& desktop, const QSize& size) {
    if (desktop.isEmpty())
        return {};
    // At the right edge, low enough that the tip above it clears the floating bar and the study
    // window's title bar (study window at 1000 twips + 405 of title, tip 1725 + 200 of gap).
    constexpr int kMargin = 24;
    const int clearTop = px(1000 + 405 + 1725 + 200) + kMargin;
    const int top = std::min(std::max(desktop.height() / 3, clearTop),
                             desktop.height() - size.height() - kMargin);
    return {desktop.right() + 1 - size.width() - kMargin, desktop.top() + std::max(0, top)};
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
    const QSize size(lexi::px(570), lexi::px(600));
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint home = lexi::assistantHome(screen ? screen->availableGeometry() : QRect(), size);
    const float top = storedPosition(QStringLiteral("FPTOP"), lexi::twips(home.y()));
    const float left = storedPosition(QStringLiteral("FPLEFT"), lexi::twips(home.x()));
    const QRect stored(lexi::px(static_cast<int>(std::lround(left))),
                       lexi::px(static_cast<int>(std::lround(top))), size.width(), size.height());
    // A place off every screen (an unplugged monitor, a changed resolution) comes back into view.
    setGeometry(lexi::places::clampInto(stored, lexi::places::visibleDesktopFor(stored)));
    // Shaped like the owl: the desktop shows around it, not a square of the window's colour.
    const QImage owl = lexi::assistantPicture(size, 1).toImage();
    setMask(QBitmap::fromImage(owl.createAlphaMask(Qt::ThresholdAlphaDither)));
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
    if (lexi::StudyLink* link = lexi::studyLink())
        link->desktopWindowGone();
}

void frmAssist::mousePressEvent(QMouseEvent* event) {
    // The left button was taken by the caption drag.
    if (event->button() != Qt::LeftButton)
        lexi::ShowBarMenu();
}

void frmAssist::mouseDoubleClickEvent(QMouseEvent* event) {
    // The way back to a minimised or hidden study window.
    if (event->button() == Qt::LeftButton) {
        if (lexi::StudyLink* link = lexi::studyLink())
            link->showStudyWindow();
    }
}

void frmAssist::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), lexi::systemColour(1));
    p.drawPixmap(0, 0, lexi::assistantPicture(size(), devicePixelRatioF()));
}

void frmAssist::closeEvent(QCloseEvent* event) {
    event->ignore();
    unload();
}
