#include "app/study_tray.h"
#include "platform/program_info.h"
#include "tests/desktop/fake_study_link.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

// What the desktop's tray reports, a click, a double-click or a menu entry, brings the study
// window back; the other entry closes it.
TEST(StudyTray, AClickOrItsMenuBringsTheStudyWindowBack) {
    FakeStudyLink link;
    lexi::StudyTrayIcon icon;
    EXPECT_EQ(icon.toolTip(), lexi::programTitle());
    emit icon.activated(QSystemTrayIcon::Trigger);
    EXPECT_EQ(link.bringBacks, 1);
    emit icon.activated(QSystemTrayIcon::DoubleClick);
    EXPECT_EQ(link.bringBacks, 2);
    emit icon.activated(QSystemTrayIcon::Context); // opens the menu, nothing else
    EXPECT_EQ(link.bringBacks, 2);

    ASSERT_EQ(icon.contextMenu(), icon.menu());
    QStringList entries;
    for (QAction* a : icon.menu()->actions())
        entries << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(entries, QStringList({"显示主窗口", "-", "退出背单词"}));
    icon.menu()->actions().at(0)->trigger();
    EXPECT_EQ(link.bringBacks, 3);
    EXPECT_EQ(link.closes, 0);
    icon.menu()->actions().at(2)->trigger();
    EXPECT_EQ(link.closes, 1);
    EXPECT_EQ(link.bringBacks, 3);
}

TEST(StudyTray, NoIconWithoutATray) {
    // The offscreen platform has no tray: start-up shows nothing there.
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    lexi::showStudyTrayIcon();
    EXPECT_EQ(qApp->findChild<QSystemTrayIcon*>(), nullptr);
    lexi::removeStudyTrayIcon();
}
