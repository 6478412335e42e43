// The study window's title-bar menu.
#pragma once

#include <cstdint>
#include <functional>

namespace lexi {

struct StudyMenuActions {
    std::function<void()> showAbout;  // 1 "关于乐词仔"
    std::function<void()> help;       // 3 "帮助 &Help"
    std::function<void()> showWindow; // 5 "显示窗口 (&Show Windows)"
    std::function<void()> minimise;   // 6 "最小化 (&Mini Windows)"
    std::function<void()> quit;       // 8 "退出背单词 (&E)"
};

// Shows the eight entries at the pointer and runs the chosen one; returns its number (0:
// dismissed, nothing done).
int32_t ShowStudyMenu(const StudyMenuActions& actions);

} // namespace lexi
