// The program's icon in the desktop's tray, where the desktop has one: the way back to a study
// window that was minimised or hidden when no task bar shows it.
#pragma once

#include <QSystemTrayIcon>

class QMenu;

namespace lexi {

class StudyTrayIcon : public QSystemTrayIcon {
    Q_OBJECT
public:
    explicit StudyTrayIcon(QObject* parent = nullptr);
    ~StudyTrayIcon() override;

    // Its menu: "显示主窗口" brings the study window back, "退出背单词" closes it (which asks).
    QMenu* menu() const { return menu_; }

private:
    void activate(QSystemTrayIcon::ActivationReason reason);

    QMenu* menu_;
};

// Shows the icon once the study window is up (nothing where the desktop has no tray), and
// removes it at the end.
void showStudyTrayIcon();
void removeStudyTrayIcon();

} // namespace lexi
