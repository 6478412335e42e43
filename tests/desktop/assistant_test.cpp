/*
 * Tests the floating assistant window and the bar menu it shares with the word bar. They check
 * where the window first appears, how its place is stored and read back from the "Lesson" settings
 * in twips (pixels × 15), and what happens when the stored text is off the desktop or not a
 * number. The fixture clears settings, gives sound a sink that drops every request, and installs a
 * popup chooser. The chooser records each menu's texts in seen and picks entry number choose, or
 * dismisses the menu when choose is 0. TearDown unloads every form so the next test loads fresh
 * windows.
 */
#include "about/frm_about.h"
#include "desktop/bar_menu.h"
#include "desktop/frm_assist.h"
#include "desktop/msg_form.h"
#include "desktop/word_frm.h"
#include "effects/screen_places.h"
#include "effects/system_sound.h"
#include "fake_study_link.h"
#include "platform/twips.h"
#include "state/study_settings.h"
#include "tests/support/gui_support.h"
#include "widgets/popup_menu.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

class Assistant : public ::testing::Test {
protected:
    void SetUp() override {
        lexitest::clearProgramSettings();
        lexi::setStartDefaults(lexi::StudySettings);
        // Set before any form loads, so no test depends on a real sound device.
        lexi::sound::setSink([](const QString&, const QString&) {});
        cPopupMenu::setChooser([this](QMenu& menu, const QPoint&) -> QAction* {
            seen.clear();
            for (QAction* a : menu.actions())
                seen << (a->isSeparator() ? QStringLiteral("-") : a->text());
            // Positions are 1-based like the menu's result; 0 returns nullptr, which the menu code
            // treats as dismissed.
            return choose > 0 ? menu.actions().at(choose - 1) : nullptr;
        });
    }
    void TearDown() override {
        // The default chooser comes back first, so a form unloaded below cannot reach this
        // fixture's captured this.
        cPopupMenu::setChooser({});
        frmAssist::unload();
        MsgForm::unload();
        WordFrm::unload();
        frmAbout::unload();
        // Unloaded windows are deleted here, so frmAssist::loaded() and the others start from
        // nothing in the next test.
        lexitest::flushDeletes();
        lexi::sound::setSink({});
    }
    // Null texts store nothing, so load reads exactly what unload just wrote back.
    static void restart() { reloadWith({}, {}); }
    // Unloads (which writes the place back), then stores these texts and loads again.
    static void reloadWith(const QString& top, const QString& left) {
        frmAssist::unload();
        lexitest::flushDeletes();
        // isNull, not isEmpty: an empty text "" is still stored, which the garbage test relies on.
        if (!top.isNull())
            lexitest::storeSetting("Lesson", "FPTOP", top);
        if (!left.isNull())
            lexitest::storeSetting("Lesson", "FPLEFT", left);
        frmAssist::load()->show();
    }
    FakeStudyLink link;
    int choose = 0;
    QStringList seen;
};

TEST(AssistantHome, AtTheRightEdgeClearOfTheBarAndTheTitleButtons) {
    const QSize size(lexi::px(570), lexi::px(600)); // 38 x 40
    // 1280 x 800: a third down (266); 800 x 600: low enough for the tip above to clear the
    // title bar (1000 + 405 + 1725 + 200 twips = 222 px, and 24 of margin).
    EXPECT_EQ(lexi::assistantHome(QRect(0, 0, 1280, 800), size), QPoint(1218, 266));
    // x is 800 − 38 − 24 = 738, the same 24 px right margin as 1280 − 38 − 24 = 1218. A third of
    // 600 would be 200, above the 246 the title bar needs, so 246 is used.
    EXPECT_EQ(lexi::assistantHome(QRect(0, 0, 800, 600), size), QPoint(738, 246));
    // A panel on top: counted from the area's top.
    EXPECT_EQ(lexi::assistantHome(QRect(0, 30, 1280, 770), size), QPoint(1218, 30 + 256));
    // Scale 2 on 2560 x 1600 is the same logical desktop.
    const QPoint home = lexi::assistantHome(QRect(0, 0, 1280, 800), size);
    const QRect assistant(home, size);
    // The tip beside the assistant is 288 × 115 px and is placed inside the 1280 × 800 area.
    const QPoint tipAt = lexi::places::tipPlaceOn(assistant, QSize(288, 115), {0, 0, 1280, 800});
    const QRect tip(tipAt, QSize(288, 115));
    // The bar at its design place (365, 1), as wide as a long meaning makes it, 29 high; the
    // study window's title buttons 关于 and 最小化 at (5 + 524, 67 + 3), 120 x 14.
    const QRect bar(365, 1, 915, 29);
    const QRect titleButtons(529, 70, 120, 14);
    // Neither the assistant nor its tip may cover the bar or the study window's title buttons.
    for (const QRect& r : {bar, titleButtons}) {
        EXPECT_FALSE(assistant.intersects(r));
        EXPECT_FALSE(tip.intersects(r)) << tip.x() << "," << tip.y();
    }
    EXPECT_FALSE(tip.intersects(assistant));
}

TEST_F(Assistant, FirstStartAtItsHomeOnTheScreen) {
    frmAssist* a = frmAssist::load();
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint home = lexi::assistantHome(desktop, QSize(lexi::px(570), lexi::px(600)));
    EXPECT_EQ(a->pos(), home);
    EXPECT_TRUE(desktop.contains(a->geometry()));
    EXPECT_EQ(a->size(), QSize(lexi::px(570), lexi::px(600)));
    // A place is written as soon as the form loads, in twips: each pixel coordinate is multiplied
    // by 15.
    EXPECT_EQ(lexitest::storedSetting("Lesson", "FPTOP"), QString::number(home.y() * 15));
    EXPECT_EQ(lexitest::storedSetting("Lesson", "FPLEFT"), QString::number(home.x() * 15));
    EXPECT_TRUE(a->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(Assistant, ItsPlaceSurvivesARestart) {
    frmAssist::load()->show();
    frmAssist::loaded()->move(123, 456);
    restart();
    EXPECT_EQ(frmAssist::loaded()->pos(), QPoint(123, 456));
    // 123 × 15 = 1845 and 456 × 15 = 6840, so the pixel place written on unload round-trips
    // exactly.
    EXPECT_EQ(lexitest::storedSetting("Lesson", "FPLEFT"), "1845");
    EXPECT_EQ(lexitest::storedSetting("Lesson", "FPTOP"), "6840");
    // Off the screen (an unplugged monitor): brought back to the nearest edge of the desktop.
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    // −3000 twips is −200 px, above the desktop, and 1.5e5 twips is 10000 px, past its right edge.
    // Both are clamped, so the window lands in the top-right corner. Exponent notation is read as
    // a number here.
    reloadWith("-3000", "1.5e5");
    EXPECT_EQ(frmAssist::loaded()->pos(),
              QPoint(desktop.right() + 1 - lexi::px(570), desktop.top()));
}

TEST_F(Assistant, GarbageInTheStoreGivesTheDefaults) {
    // Partly numeric text, nan, inf, a value too large to use ("1e30") and the empty text all fall
    // back to the home place, not to a clamped one.
    for (const char* garbage : {"abc", "12abc", "nan", "inf", "1e30", ""}) {
        reloadWith(garbage, garbage);
        EXPECT_EQ(frmAssist::loaded()->pos(),
                  lexi::assistantHome(QGuiApplication::primaryScreen()->availableGeometry(),
                                      QSize(lexi::px(570), lexi::px(600))))
            << garbage;
    }
    // Surrounding spaces are ignored when reading.
    EXPECT_EQ(lexi::positionFromText(" 1500 "), 1500.0f);
    EXPECT_EQ(lexi::positionFromText("-7.5"), -7.5f);
    // Whole values are written without a decimal part; fractions keep theirs.
    EXPECT_EQ(lexi::positionText(6840.0f), "6840");
    EXPECT_EQ(lexi::positionText(7.25f), "7.25");
}

TEST_F(Assistant, RightClickOpensTheBarMenuAlsoWithoutTheBar) {
    frmAssist* a = frmAssist::load();
    a->show();
    QTest::mousePress(a, Qt::RightButton, {}, QPoint(5, 5));
    // Thirteen entries, separators included, the same list barMenuEntries gives. No word bar is
    // loaded to open it.
    EXPECT_EQ(seen.size(), 13);
    EXPECT_EQ(WordFrm::loaded(), nullptr);
}

TEST_F(Assistant, BarMenuEntriesFollowTheSettings) {
    auto& s = lexi::StudySettings;
    EXPECT_EQ(lexi::barMenuEntries(),
              QStringList({"关于乐词仔", "-", "显示主窗口", "开启->定时提示Tip", "-",
                           "!!!语音功能不能使用", "!!!语音功能不能使用", "!!!语音功能不能使用",
                           "!!!语音功能不能使用", "-", "背单词模式", "-", "退出背单词"}));
    // Settings hold −1 for on and 0 for off. Each toggle label names the change a click would
    // make, so it flips with the state.
    s.bTipOn = -1;
    s.bRememberMode = -1;
    s.bReadNewWord = -1;
    // With speech ready, the four speech entries show their toggles in place of the warning text.
    link.voice = true;
    EXPECT_EQ(lexi::barMenuEntries(),
              QStringList({"关于乐词仔", "-", "显示主窗口", "关闭->定时提示Tip", "-",
                           "关闭->读新单词", "打开->当Tip时读单词", "打开->当读单词时读字母",
                           "打开->当双击窗口时读字母", "-", "学习模式", "-", "退出背单词"}));
}

TEST_F(Assistant, BarMenuEntriesDoWhatTheySay) {
    auto& s = lexi::StudySettings;
    link.window.show();
    choose = 4;
    // ShowBarMenu returns the 1-based position chosen. Entry 4 flips bTipOn from 0 to −1, and
    // choosing it again flips it back.
    EXPECT_EQ(lexi::ShowBarMenu(), 4);
    EXPECT_EQ(s.bTipOn, -1);
    lexi::ShowBarMenu();
    EXPECT_EQ(s.bTipOn, 0);
    // Speech entries do nothing while speech is not ready.
    for (choose = 6; choose <= 9; ++choose)
        lexi::ShowBarMenu();
    // While voiceReady() is false, entries 6–9 change nothing, so the four settings stay 0.
    EXPECT_EQ(s.bReadNewWord + s.bReadOnTip + s.bReadLetters + s.bReadOnDblClick, 0);
    link.voice = true;
    for (choose = 6; choose <= 9; ++choose)
        lexi::ShowBarMenu();
    // Once speech is ready, each of the four entries turns its setting on: four × −1 = −4.
    EXPECT_EQ(s.bReadNewWord + s.bReadOnTip + s.bReadLetters + s.bReadOnDblClick, -4);
    // Entry 11 switches to remember mode and hides the study window.
    choose = 11;
    lexi::ShowBarMenu();
    EXPECT_EQ(s.bRememberMode, -1);
    EXPECT_FALSE(link.window.isVisible());
    // Back to study mode: the study window is brought back, also from minimised.
    lexi::ShowBarMenu();
    EXPECT_EQ(s.bRememberMode, 0);
    EXPECT_EQ(link.bringBacks, 1);
    EXPECT_TRUE(link.window.isVisible());
    link.window.hide();
    choose = 3; // "显示主窗口"
    lexi::ShowBarMenu();
    EXPECT_EQ(link.bringBacks, 2);
    EXPECT_TRUE(link.window.isVisible());
    // Entry 1 loads the about form and shows it.
    choose = 1;
    lexi::ShowBarMenu();
    ASSERT_NE(frmAbout::loaded(), nullptr);
    EXPECT_TRUE(frmAbout::loaded()->isVisible());
    // Entry 13 asks the study link to close the study window.
    choose = 13;
    lexi::ShowBarMenu();
    EXPECT_EQ(link.closes, 1);
    // Dismissed, or a separator: nothing changes.
    const lexi::StudySettingsRecord before = s;
    // 0 dismisses the menu; 2, 5, 10 and 12 are separators. None of them runs an action.
    for (int c : {0, 2, 5, 10, 12}) {
        choose = c;
        lexi::ShowBarMenu();
    }
    EXPECT_EQ(s.bTipOn, before.bTipOn);
    EXPECT_EQ(s.bRememberMode, before.bRememberMode);
    EXPECT_EQ(link.closes, 1);
    EXPECT_EQ(link.bringBacks, 2);
}

TEST_F(Assistant, ADoubleClickBringsTheStudyWindowBack) {
    frmAssist* a = frmAssist::load();
    a->show();
    const QPoint at(5, 5);
    // Click, double-click, release is the order a real double-click produces. Only one bring-back
    // is expected from it.
    QTest::mouseClick(a, Qt::LeftButton, {}, at);
    QTest::mouseDClick(a, Qt::LeftButton, {}, at);
    QTest::mouseRelease(a, Qt::LeftButton, {}, at);
    EXPECT_EQ(link.bringBacks, 1);
    // A left double-click must not open the bar menu.
    EXPECT_TRUE(seen.isEmpty()) << "no menu";
    // Other buttons' double-clicks do not.
    QTest::mouseDClick(a, Qt::RightButton, {}, at);
    EXPECT_EQ(link.bringBacks, 1);
}
