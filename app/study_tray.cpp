/*
 * Creates at most one tray icon, owned by the application object and tracked through a guarded
 * pointer that turns null whenever the icon is deleted. A click on the icon and the menu's first
 * entry both go through the study link to show the study window; the second entry asks the link to
 * close it. The icon owns its parentless menu and deletes it itself.
 */
#include "app/study_tray.h"

#include "platform/program_info.h"
#include "state/study_link.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>

namespace lexi {

namespace {

void bringBack() {
    // When studyLink() gives null, the click does nothing.
    if (StudyLink* link = studyLink())
        link->showStudyWindow();
}

// A function-local static, so it starts null and becomes null again by itself however the icon is
// deleted.
QPointer<StudyTrayIcon>& theIcon() {
    static QPointer<StudyTrayIcon> icon;
    return icon;
}

} // namespace

StudyTrayIcon::StudyTrayIcon(QObject* parent)
    : QSystemTrayIcon(QApplication::windowIcon(), parent), menu_(new QMenu) {
    setObjectName(QStringLiteral("StudyTrayIcon"));
    setToolTip(programTitle());
    menu_->addAction(QStringLiteral("显示主窗口"), [] { bringBack(); });
    menu_->addSeparator();
    menu_->addAction(QStringLiteral("退出背单词"), [] {
        if (StudyLink* link = studyLink())
            link->closeStudyWindow();
    });
    setContextMenu(menu_);
    connect(this, &QSystemTrayIcon::activated, this, &StudyTrayIcon::activate);
}

StudyTrayIcon::~StudyTrayIcon() {
    delete menu_;
}

void StudyTrayIcon::activate(QSystemTrayIcon::ActivationReason reason) {
    // A click or a double-click on the icon; its menu has its own entries.
    if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
        bringBack();
}

void showStudyTrayIcon() {
    // A second call while the icon exists makes no second icon; without a tray, no icon is made.
    if (theIcon() || !QSystemTrayIcon::isSystemTrayAvailable())
        return;
    theIcon() = new StudyTrayIcon(qApp);
    theIcon()->show();
}

void removeStudyTrayIcon() {
    // Deleting through data() is a no-op when the icon was never made or is already gone, since
    // deleting null does nothing.
    delete theIcon().data();
}

} // namespace lexi
