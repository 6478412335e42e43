/*
 * Shows the study window's popup menu and hands the chosen entry's number to the matching callback
 * in StudyMenuActions.
 */
#include "desktop/study_menu.h"

#include "widgets/popup_menu.h"

namespace lexi {

int32_t ShowStudyMenu(const StudyMenuActions& actions) {
    cPopupMenu menu;
    const int32_t chosen = menu.Popup({
        QStringLiteral("关于乐词仔"),
        QStringLiteral("-"),
        QStringLiteral("帮助 &Help"),
        QStringLiteral("-"),
        QStringLiteral("显示窗口 (&Show Windows)"),
        QStringLiteral("最小化 (&Mini Windows)"),
        QStringLiteral("-"),
        QStringLiteral("退出背单词 (&E)"),
    });
    const std::function<void()>* action = nullptr;
    // The numbers count entries from 1, separators included, so 2, 4 and 7 are the "-" lines;
    // they, like 0, run nothing.
    switch (chosen) {
    case 1:
        action = &actions.showAbout;
        break;
    case 3:
        action = &actions.help;
        break;
    case 5:
        action = &actions.showWindow;
        break;
    case 6:
        action = &actions.minimise;
        break;
    case 8:
        action = &actions.quit;
        break;
    default:
        break;
    }
    // An unset std::function is skipped, since calling it would throw bad_function_call.
    if (action && *action)
        (*action)();
    return chosen;
}

} // namespace lexi
