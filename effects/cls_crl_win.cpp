/*
 * Animates desktop windows as they open and close, draws button faces and icons into picture
 * areas, and plays system sounds named in the program's settings store. Each zoom entry point
 * works out a start and an end rectangle and flies an outline between them through ZoomOverlay. It
 * then either opens the form through ZoomOpen and plays the open sound, or plays the close sound
 * and hides and closes the form, processing pending events between the steps. ZoomOpen grows
 * rectangles over the form, shows it and can place a tip window beside it.
 */
#include "effects/cls_crl_win.h"

#include "effects/screen_places.h"
#include "effects/system_sound.h"
#include "effects/zoom_form.h"
#include "effects/zoom_overlay.h"
#include "effects/zoom_tables.h"
#include "library/debug_log.h"
#include "platform/twips.h"
#include "settings/reg_class.h"
#include "widgets/pron_picture_area.h"
#include "widgets/window_helpers.h"

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QWidget>
#include <QWindow>

using lexi::zoom::WinRect;

namespace {

// Used when frmZoom gets a zero or negative count, and always by the zooms from an object or the
// tray.
constexpr int kDefaultCycles = 900;

void trace(const char* name, const char* what) {
    write_file(QStringLiteral("clsCrlWin->") + QLatin1String(name) + QLatin1String(what));
}

// Right and bottom are one past the last pixel: a 100-wide window at x 10 gives left 10 and right
// 110, and qRect turns that back into the same QRect.
WinRect winRect(const QRect& g) {
    return {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

WinRect winRect(QWidget* w) {
    return w ? winRect(w->frameGeometry()) : WinRect{};
}

QRect qRect(const WinRect& r) {
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

WinRect desktopRect() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? winRect(screen->geometry()) : WinRect{};
}

QString flagOf(QWidget* form) {
    auto* z = dynamic_cast<lexi::ZoomForm*>(form);
    return z ? z->XXFlag() : QString();
}

// DrawAnimatedRects with IDANI_CAPTION.
void animateRects(const WinRect& from, const WinRect& to) {
    lexi::ZoomOverlay::flyRect(qRect(from), qRect(to));
}

} // namespace

clsCrlWin& clsCrlWin::instance() {
    // Built on the first call through a function-local static, and kept for the rest of the
    // program.
    static clsCrlWin win;
    return win;
}

WinRect clsCrlWin::trayRect() {
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return {};
    // The program's icon in the tray marks the place the windows fly to: the one the program
    // shows already, or one of its own.
    auto* icon = qApp->findChild<QSystemTrayIcon*>(QString(), Qt::FindDirectChildrenOnly);
    // When the application has no such direct child, one is created with the application as its
    // parent, so later calls find it and reuse it.
    if (!icon) {
        icon = new QSystemTrayIcon(QApplication::windowIcon(), qApp);
        icon->setToolTip(QApplication::applicationDisplayName());
    }
    // The icon is shown before its geometry is read; an invalid geometry gives the zero rectangle,
    // just as a missing tray does.
    if (!icon->isVisible())
        icon->show();
    const QRect g = icon->geometry();
    return g.isValid() ? winRect(g) : WinRect{};
}

void clsCrlWin::playEvent(int32_t index) {
    // The empty name makes regGetSystemWave look up the event's file in the store.
    QString file;
    regGetSystemWave(file, index);
}

void clsCrlWin::closeForm(QWidget* form) {
    if (auto* z = dynamic_cast<lexi::ZoomForm*>(form))
        z->unloadForm();
    else
        form->close();
}

void clsCrlWin::frmZoom(QWidget* form, int32_t ScreenPosition, int32_t Direction, int16_t Cycles,
                        int32_t ZoomEffect, bool ShowMsgForm) {
    trace("frmZoom", " in ");
    // A close request for a hidden form does nothing at all, not even the sound.
    if (!form || (Direction == 1 && !form->isVisible()))
        return;
    WinRect start = desktopRect();
    // Position 12 starts from a point at the cursor and 13 from the active window's frame (zero
    // when there is none); every other position starts from the whole primary screen.
    if (ScreenPosition == 12) {
        const QPoint c = QCursor::pos();
        start = {c.x(), c.y(), c.x(), c.y()};
    } else if (ScreenPosition == 13) {
        start = winRect(QApplication::activeWindow());
    }
    // Positions 10 and 11 go to the tray instead, and the start just worked out is not used.
    if (ScreenPosition == 10 || ScreenPosition == 11) {
        frmZoomToFromTray(form, Direction, ZoomEffect, ShowMsgForm);
        return;
    }
    const QPoint p = lexi::zoom::screenPoint(ScreenPosition, start);
    // The screen point becomes a one-pixel rectangle for the outline to fly from or to.
    const WinRect point{p.x(), p.y(), p.x() + 1, p.y() + 1};
    const WinRect rect = winRect(form);
    // Any nonzero Direction closes here, whereas frmZoomToFromTray acts only on 0 and 1.
    if (Direction != 0) {
        animateRects(rect, point);
        playEvent(12);
        // Pending events are processed after the sound and again after the hide, before the form
        // is unloaded.
        lexi::PumpMessages();
        form->hide();
        lexi::PumpMessages();
        closeForm(form);
    } else {
        animateRects(point, rect);
        ZoomOpen(form, Cycles <= 0 ? kDefaultCycles : Cycles, ZoomEffect, ShowMsgForm);
        lexi::PumpMessages();
        playEvent(13);
        lexi::PumpMessages();
    }
    trace("frmZoom", " out ");
}

void clsCrlWin::frmZoomFromObj(QWidget* frmParent, QWidget* form, int32_t ZoomEffect,
                               bool ShowMsgForm) {
    trace("frmZoomFromObj", " in ");
    if (!form)
        return;
    animateRects(winRect(frmParent), winRect(form));
    ZoomOpen(form, kDefaultCycles, ZoomEffect, ShowMsgForm);
    lexi::PumpMessages();
    playEvent(13);
    lexi::PumpMessages();
    trace("frmZoomFromObj", " out ");
}

void clsCrlWin::frmZoomToObj(QWidget* frmParent, QWidget* form) {
    trace("frmZoomToObj", " in ");
    if (!form || !form->isVisible())
        return;
    animateRects(winRect(form), winRect(frmParent));
    playEvent(12);
    lexi::PumpMessages();
    form->hide();
    closeForm(form);
    trace("frmZoomToObj", " out ");
}

void clsCrlWin::frmZoomToFromTray(QWidget* form, int32_t Direction, int32_t ZoomEffect,
                                  bool ShowMsgForm) {
    trace("frmZoomToFromTray", " in ");
    if (!form)
        return;
    // trayLine reduces the tray rectangle to the line the window flies to or from; Directions
    // other than 0 and 1 only log.
    const WinRect line = lexi::zoom::trayLine(trayRect());
    if (Direction == 0) {
        animateRects(line, winRect(form));
        ZoomOpen(form, kDefaultCycles, ZoomEffect, ShowMsgForm);
        lexi::PumpMessages();
        playEvent(13);
        lexi::PumpMessages();
    } else if (Direction == 1) {
        animateRects(winRect(form), line);
        playEvent(12);
        lexi::PumpMessages();
        form->hide();
        lexi::PumpMessages();
        closeForm(form);
    }
    trace("frmZoomToFromTray", " out ");
}

void clsCrlWin::ZoomOpen(QWidget* form, int16_t Cycles, int32_t ZoomEffect, bool ShowMsgForm) {
    trace("ZoomOpen", " in ");
    if (!form)
        return;
    QList<QRect> rects; // -1: none
    if (ZoomEffect != -1) {
        const WinRect r = winRect(form);
        // One step per cycle, from 1 to Cycles; growthStep may skip a step, which then adds no
        // rectangle.
        for (int i = 1; i <= Cycles; ++i) {
            // The corners can arrive in either order; min and max put them at top left and bottom
            // right.
            if (const auto c = lexi::zoom::growthStep(ZoomEffect, r, i, Cycles)) {
                // Rectangle() leaves out the right and bottom edges.
                rects.append(QRect(QPoint(std::min(c->x1, c->x2), std::min(c->y1, c->y2)),
                                   QPoint(std::max(c->x1, c->x2) - 1, std::max(c->y1, c->y2) - 1)));
            }
        }
    }
    // Called even when the list is empty, as it is for ZoomEffect -1; the colour is the active
    // palette's highlight.
    lexi::ZoomOverlay::growRects(
        rects, QApplication::palette().color(QPalette::Active, QPalette::Highlight));
    if (ZoomEffect != -1)
        lexi::PumpMessages();
    // The word bar is moved to the top of the screen, keeping its x, before it is shown.
    if (flagOf(form) == QLatin1String("WORDFRM"))
        form->move(form->x(), 0);
    form->show();
    lexi::PumpMessages();
    // The tip appears only when it is asked for and a loader is set; a loader that returns null
    // shows nothing.
    if (ShowMsgForm && tipWindow_) {
        if (QWidget* tip = tipWindow_()) {
            // Beside the form on the form's own screen, whichever monitor that is.
            const QRect f = form->frameGeometry();
            tip->move(lexi::places::tipPlaceOn(f, tip->size(), lexi::places::visibleDesktopFor(f)));
            tip->show();
            lexi::PumpMessages();
        }
    }
    // The frames of these windows are drawn by the program; nothing to activate.
    trace("ZoomOpen", " out ");
}

void clsCrlWin::draw3d(PronPictureArea& picBox, const QString& caption, bool raised) {
    // The canvas is cleared first, so only the caption and the edges remain.
    picBox.clear();
    QImage& canvas = picBox.canvas();
    const int w = picBox.width(), h = picBox.height();
    QPainter p(&canvas);
    p.setFont(picBox.font());
    p.setPen(picBox.palette().color(QPalette::WindowText));
    const QFontMetricsF fm(picBox.font());
    // The caption is centred with fractional coordinates, and its rectangle gets two spare pixels
    // each way.
    const double x = (w - fm.horizontalAdvance(caption)) / 2;
    const double y = (h - fm.height()) / 2;
    p.drawText(QRectF(x, y, fm.horizontalAdvance(caption) + 2, fm.height() + 2),
               Qt::AlignLeft | Qt::AlignTop, caption);
    const QColor light = picBox.palette().color(QPalette::Light);
    const QColor dark = picBox.palette().color(QPalette::Dark);
    // One-pixel edge: lit from the top left when raised, from the bottom right when pressed.
    p.setPen(raised ? light : dark);
    p.drawLine(0, 0, w - 1, 0);
    p.drawLine(0, 0, 0, h - 1);
    p.setPen(raised ? dark : light);
    p.drawLine(0, h - 1, w - 1, h - 1);
    p.drawLine(w - 1, 0, w - 1, h - 1);
    p.end();
    picBox.update();
}

void clsCrlWin::Draw3dUp(PronPictureArea& picBox, const QString& strCaption) {
    write_file(QStringLiteral("clsCrlWin->Draw3dUP in "));
    draw3d(picBox, strCaption, true);
    write_file(QStringLiteral("clsCrlWin->Draw3dUP out "));
}

void clsCrlWin::Draw3dDown(PronPictureArea& picBox, const QString& strCaption) {
    write_file(QStringLiteral("clsCrlWin->Draw3dDonw in "));
    draw3d(picBox, strCaption, false);
    write_file(QStringLiteral("clsCrlWin->Draw3dDonw out "));
}

void clsCrlWin::regGetSystemWave(QString& WaveFile, int32_t SystemSound) {
    trace("regGetSystemWave", " in ");
    QString event;
    // The store is read only when no file was passed in; the event's name is kept for the
    // fallback.
    if (WaveFile.isEmpty()) {
        event = lexi::sound::eventName(SystemSound);
        WaveFile = regGetRegistrySetting(RegRoot::CurrentUser,
                                         QStringLiteral("AppEvents\\Schemes\\Apps\\.Default\\") +
                                             event + QStringLiteral("\\.Current"),
                                         QString(), QString());
    }
    // The event name is passed only when no file was found, so the theme's sound is used only as a
    // last resort.
    lexi::sound::play(WaveFile, WaveFile.isEmpty() ? event : QString());
    trace("regGetSystemWave", " out ");
}

QString clsCrlWin::regGetRegistrySetting(RegRoot, const QString& KeyPath, const QString& ValueName,
                                         const std::optional<QString>& DefaultData) {
    trace("regGetRegistrySetting", " in ");
    QString key = KeyPath;
    key.replace(u'\\', u'/');
    while (key.endsWith(u'/'))
        key.chop(1);
    // The store keeps a key's default value under "Default", as Qt does in the registry.
    const QString name = ValueName.isEmpty() ? QStringLiteral("Default") : ValueName;
    // The program's own store: a portable copy keeps it in its folder.
    // The file's section is the path's first part, as QSettings keeps it.
    const QString full = key + u'/' + name;
    // With KeyPath "A\B\" and an empty value name, full becomes "A/B/Default", giving section "A"
    // and key "B/Default". full always holds a slash, so cut is never -1.
    const qsizetype cut = full.indexOf(u'/');
    const std::optional<QString> value = RegClass::storedValue(full.left(cut), full.mid(cut + 1));
    if (value)
        return *value;
    trace("regGetRegistrySetting", " err out ");
    return DefaultData.value_or(QString());
}

void clsCrlWin::picGetSysMsgBoxIcon(PronPictureArea& Pic, int32_t SysIcon) {
    trace("picGetSysMsgBoxIcon", " in ");
    QStyle::StandardPixmap which;
    bool known = true;
    switch (SysIcon) {
    case 32513: // IDI_HAND
        which = QStyle::SP_MessageBoxCritical;
        break;
    case 32514: // IDI_QUESTION
        which = QStyle::SP_MessageBoxQuestion;
        break;
    case 32515: // IDI_EXCLAMATION
        which = QStyle::SP_MessageBoxWarning;
        break;
    case 32516: // IDI_ASTERISK
        which = QStyle::SP_MessageBoxInformation;
        break;
    case 32512: // IDI_APPLICATION
    case 32517: // IDI_WINLOGO
        which = QStyle::SP_ComputerIcon;
        break;
    // An unknown id draws nothing, but the area is still repainted.
    default:
        known = false;
        which = QStyle::SP_CustomBase;
    }
    if (known) {
        // The style's icon is drawn at 32 by 32 in the canvas's top-left corner, over whatever was
        // there.
        const QPixmap icon = QApplication::style()->standardIcon(which).pixmap(32, 32);
        QPainter p(&Pic.canvas());
        p.drawPixmap(0, 0, icon);
    }
    Pic.update();
    trace("picGetSysMsgBoxIcon", " out ");
}

void clsCrlWin::TransParent(int16_t vFlag, QWidget* frmTran) {
    trace("TransParent", " in ");
    if (!frmTran)
        return;
    // A nonzero flag saves whether the window already ignored input, then makes it ignore input;
    // zero restores the saved state and hides the window.
    if (vFlag != 0) {
        savedInputTransparent_ = frmTran->windowFlags().testFlag(Qt::WindowTransparentForInput);
        frmTran->setWindowFlag(Qt::WindowTransparentForInput, true);
    } else {
        frmTran->setWindowFlag(Qt::WindowTransparentForInput, savedInputTransparent_);
        frmTran->hide();
    }
    // Changing window flags in Qt hides a shown window, so the window is shown again in both
    // cases.
    frmTran->show();
    trace("TransParent", " out ");
}

void clsCrlWin::TransParent2(int16_t vFlag, QWidget* frmTran) {
    trace("TransParent2", " in ");
    // -1 keeps an empty 0 × 0 bitmap and repaints the window; any other value replaces it with a
    // null pixmap.
    if (vFlag == -1) {
        // A 0 x 0 bitmap selected into the window's drawing: nothing is drawn from it.
        savedBitmap_ = QPixmap(0, 0);
        if (frmTran)
            frmTran->update();
    } else {
        savedBitmap_ = QPixmap();
    }
    trace("TransParent2", " out ");
}
