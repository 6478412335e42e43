/*
 * Checks the splash window in three steps: load fills its labels and fixes its size and warning
 * geometry, the static progress call puts its text in the warning label, and a key press closes
 * the window. After the window is closed, loaded() stays null and a later progress call loads
 * nothing.
 */
#include "app/splash.h"
#include "platform/program_info.h"
#include "tests/support/gui_support.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

TEST(Splash, LoadSetsItsTextsAndProgressRepaintsTheWarning) {
    frmSplash* splash = frmSplash::load();
    splash->show();
    EXPECT_EQ(splash->size(), QSize(516, 292));
    EXPECT_EQ(splash->lblVersion->text(), "Version " + lexi::versionText());
    EXPECT_EQ(splash->lblProductName->text(), "背单词乐词仔青岚版 v" + lexi::versionText());
    // The product-name label carries its text, yet it stays hidden after show.
    EXPECT_FALSE(splash->lblProductName->isVisible());
    EXPECT_EQ(splash->lblPlatform->text(), "Win2000/Win98/ME");
    EXPECT_EQ(splash->Label1->text(), "乐词仔正在进行新的升级,请关注乐词仔的网站");
    EXPECT_EQ(splash->lblWarning->geometry(), QRect(12, 269, 457, 13));

    frmSplash::progress("正在启动检查数据库.....");
    EXPECT_EQ(splash->lblWarning->text(), "正在启动检查数据库.....");
    frmSplash::unload();
    lexitest::flushDeletes();
}

// The static progress call has to cope with a splash that is already closed. It must neither fail
// nor bring the window back, so loaded() is still null after it.
TEST(Splash, AKeyClosesItAndLaterProgressTextsAreNotSeen) {
    frmSplash* splash = frmSplash::load();
    splash->show();
    QTest::keyClick(splash, Qt::Key_Space);
    EXPECT_EQ(frmSplash::loaded(), nullptr);
    frmSplash::progress("OK! ^_^");
    EXPECT_EQ(frmSplash::loaded(), nullptr);
    lexitest::flushDeletes();
}
