// clsCrlWin: the visual effects of the desktop windows (zooming open and closed from a point, a
// window or the notification area, growing rectangles, placing the tip window beside its window),
// buttons drawn as raised or pressed frames, system sounds, and a few window-shape helpers.
#pragma once

#include <QPixmap>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class PronPictureArea;
class QWidget;

namespace lexi::zoom {
struct WinRect;
}

enum class RegRoot { CurrentUser, LocalMachine, ClassesRoot };

class clsCrlWin {
public:
    // The program's one instance, created on first use.
    static clsCrlWin& instance();

    void frmZoom(QWidget* form, int32_t ScreenPosition, int32_t Direction, int16_t Cycles,
                 int32_t ZoomEffect, bool ShowMsgForm);
    void frmZoomFromObj(QWidget* frmParent, QWidget* form, int32_t ZoomEffect, bool ShowMsgForm);
    void frmZoomToObj(QWidget* frmParent, QWidget* form);
    void frmZoomToFromTray(QWidget* form, int32_t Direction, int32_t ZoomEffect, bool ShowMsgForm);
    void ZoomOpen(QWidget* form, int16_t Cycles, int32_t ZoomEffect, bool ShowMsgForm);

    void Draw3dUp(PronPictureArea& picBox, const QString& strCaption);
    void Draw3dDown(PronPictureArea& picBox, const QString& strCaption);

    // Plays WaveFile, or when it is empty, the file the settings store names for the event (and
    // failing that, the desktop theme's sound for it). WaveFile receives the file looked up.
    void regGetSystemWave(QString& WaveFile, int32_t SystemSound);
    // A text value of the settings store (KeyPath's "\" separate groups; an empty value name is
    // the key's default value); DefaultData, or empty, when it is missing or not plain text.
    QString regGetRegistrySetting(RegRoot root, const QString& KeyPath, const QString& ValueName,
                                  const std::optional<QString>& DefaultData = std::nullopt);

    void picGetSysMsgBoxIcon(PronPictureArea& Pic, int32_t SysIcon);
    void TransParent(int16_t vFlag, QWidget* frmTran);
    void TransParent2(int16_t vFlag, QWidget* frmTran);

    // The tip window that ZoomOpen places beside a form (loaded on demand by its owner).
    void setTipWindow(std::function<QWidget*()> loader) { tipWindow_ = std::move(loader); }

    // What the platform reports for the notification area; zero when there is none.
    static lexi::zoom::WinRect trayRect();

private:
    clsCrlWin() = default;
    void draw3d(PronPictureArea& picBox, const QString& caption, bool raised);
    void closeForm(QWidget* form);
    void playEvent(int32_t index);

    std::function<QWidget*()> tipWindow_;
    bool savedInputTransparent_ = false; // TransParent's slot
    QPixmap savedBitmap_;                // TransParent2's slot
};
