/*
 * Tests cPopupMenu and the study menu built on it. Chooser replaces the real menu display with a
 * hook. The hook records the entries' texts ("-" for separators) and the point the menu opens at,
 * then returns the entry at a 1-based position, or nullptr when the position is 0. Popup returns
 * the position chosen, separators counted, and SelMenuString gives the chosen text trimmed.
 * ShowStudyMenu runs only the callback whose entry was chosen.
 */
#include "desktop/study_menu.h"
#include "widgets/popup_menu.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

// Chooses the entry at a 1-based position (0: dismisses) and notes what the menu held.
struct Chooser {
    int position = 0;
    QStringList seen; // "-" for separators
    // The point the menu was asked to open at.
    QPoint at;
    void install() {
        cPopupMenu::setChooser([this](QMenu& menu, const QPoint& where) -> QAction* {
            seen.clear();
            for (QAction* a : menu.actions())
                seen << (a->isSeparator() ? QStringLiteral("-") : a->text());
            at = where;
            return position > 0 ? menu.actions().at(position - 1) : nullptr;
        });
    }
};

} // namespace

class PopupMenu : public ::testing::Test {
protected:
    void SetUp() override { chooser.install(); }
    // The default display comes back, so other tests see real menus.
    void TearDown() override { cPopupMenu::setChooser({}); }
    Chooser chooser;
};

TEST_F(PopupMenu, ReturnsTheChosenPositionCountingSeparatorsAndItsText) {
    // The menu opens at the cursor, so a known cursor place can be checked against chooser.at.
    QCursor::setPos(120, 80);
    cPopupMenu menu;
    const QStringList items = {"  关于 ", " - ", "A-B", "-", "帮助 &Help"};
    struct Case {
        int choose;
        int32_t result;
        QString text;
    };
    // The chosen text is trimmed ("  关于 " gives "关于"), keeps its "&", and is empty after a
    // dismissal.
    const Case cases[] = {{1, 1, "关于"}, {3, 3, "A-B"}, {5, 5, "帮助 &Help"}, {0, 0, ""}};
    for (const Case& c : cases) {
        chooser.position = c.choose;
        EXPECT_EQ(menu.Popup(items), c.result);
        EXPECT_EQ(menu.SelMenuString(), c.text);
    }
    // " - " is a separator; "A-B" stays an entry; texts are shown unchanged.
    EXPECT_EQ(chooser.seen, QStringList({"  关于 ", "-", "A-B", "-", "帮助 &Help"}));
    EXPECT_EQ(chooser.at, QCursor::pos());
}

TEST_F(PopupMenu, StudyMenuRunsTheChosenEntryOnly) {
    QStringList ran;
    lexi::StudyMenuActions actions;
    actions.showAbout = [&] { ran << "about"; };
    actions.help = [&] { ran << "help"; };
    actions.showWindow = [&] { ran << "show"; };
    actions.minimise = [&] { ran << "mini"; };
    actions.quit = [&] { ran << "quit"; };
    // Separators 2 and 7 and a dismissal run nothing; position 4, also a separator, is not among
    // the cases.
    const struct {
        int choose;
        QStringList ran;
    } cases[] = {{1, {"about"}}, {2, {}}, {3, {"help"}}, {5, {"show"}},
                 {6, {"mini"}},  {7, {}}, {8, {"quit"}}, {0, {}}};
    for (const auto& c : cases) {
        ran.clear();
        chooser.position = c.choose;
        // The result is the chosen position, whether or not an action ran.
        EXPECT_EQ(lexi::ShowStudyMenu(actions), c.choose);
        EXPECT_EQ(ran, c.ran) << c.choose;
    }
    EXPECT_EQ(chooser.seen,
              QStringList({"关于乐词仔", "-", "帮助 &Help", "-", "显示窗口 (&Show Windows)",
                           "最小化 (&Mini Windows)", "-", "退出背单词 (&E)"}));
}
