/*
 * Builds the menu's labels from the study settings and runs the entry picked. Entries are numbered
 * from 1 with the "-" separators counted, so 1 opens the about window, 3 shows the study window, 4
 * flips the tip, 6 to 9 the four speech flags, 11 the mode and 13 closes the study window; any
 * other number does nothing.
 */
#include "desktop/bar_menu.h"

#include "about/frm_about.h"
#include "state/study_link.h"
#include "state/study_settings.h"
#include "widgets/popup_menu.h"

#include <QWidget>

namespace lexi {

namespace {

// False also when there is no study link.
bool voiceReady() {
    const StudyLink* link = studyLink();
    return link && link->voiceReady();
}

// Without voice every speech entry reads the same warning instead of its switch.
QString speechText(int16_t flag, const QString& what) {
    if (!voiceReady())
        return QStringLiteral("!!!语音功能不能使用");
    return (flag ? QStringLiteral("关闭->") : QStringLiteral("打开->")) + what;
}

// Settings use -1 for on and 0 for off; any nonzero value turns off.
void toggle(int16_t& flag) {
    flag = flag ? 0 : -1;
}

} // namespace

QStringList barMenuEntries() {
    const auto& s = StudySettings;
    const QString sep = QStringLiteral("-");
    return {QStringLiteral("关于乐词仔"),
            sep,
            QStringLiteral("显示主窗口"),
            s.bTipOn ? QStringLiteral("关闭->定时提示Tip") : QStringLiteral("开启->定时提示Tip"),
            sep,
            speechText(s.bReadNewWord, QStringLiteral("读新单词")),
            speechText(s.bReadOnTip, QStringLiteral("当Tip时读单词")),
            speechText(s.bReadLetters, QStringLiteral("当读单词时读字母")),
            speechText(s.bReadOnDblClick, QStringLiteral("当双击窗口时读字母")),
            sep,
            s.bRememberMode ? QStringLiteral("学习模式") : QStringLiteral("背单词模式"),
            sep,
            QStringLiteral("退出背单词")};
}

int32_t ShowBarMenu() {
    auto& s = StudySettings;
    cPopupMenu menu;
    const int32_t chosen = menu.Popup(barMenuEntries());
    StudyLink* link = studyLink();
    QWidget* study = link ? link->studyWindow() : nullptr;
    switch (chosen) {
    case 1: {
        frmAbout* about = frmAbout::load();
        about->show();
        about->raise();
        break;
    }
    case 3:
        if (link)
            link->showStudyWindow();
        break;
    case 4:
        toggle(s.bTipOn);
        break;
    case 6:
    case 7:
    case 8:
    case 9:
        if (voiceReady()) {
            // Ordered as entries 6 to 9, so entry 8 toggles bReadLetters.
            int16_t* flags[] = {&s.bReadNewWord, &s.bReadOnTip, &s.bReadLetters,
                                &s.bReadOnDblClick};
            toggle(*flags[chosen - 6]);
        }
        break;
    case 11:
        // The label names the mode to switch to: with the flag set it reads "学习模式", and picking it
        // clears the flag.
        if (s.bRememberMode) {
            s.bRememberMode = 0;
            // Restored too when it had been minimised, so the learner has it in front.
            if (link)
                link->showStudyWindow();
        } else {
            s.bRememberMode = -1;
            if (study)
                study->hide();
        }
        break;
    case 13:
        if (link)
            link->closeStudyWindow();
        break;
    default:
        break;
    }
    return chosen;
}

} // namespace lexi
