// The study window as the other windows of the program see it: the floating word bar, the tip
// window, the assistant icon, their menus and the knowledge manager reach it only through this
// interface, never by including the study window's own headers. The study window registers
// itself while it is loaded.
#pragma once

#include <QString>
#include <cstdint>

class QWidget;

namespace lexi {

class StudyLink {
public:
    virtual ~StudyLink() = default;

    // The window itself: shown, hidden, used as an anchor or a target of the window effects.
    virtual QWidget* studyWindow() = 0;

    // The current word as the word panel shows it (`labEnglish`, `labPron` with its brackets,
    // `labChinese`); empty texts when no word is shown.
    virtual QString currentEnglish() const = 0;
    virtual QString currentPron() const = 0;
    virtual QString currentChinese() const = 0;

    // The current word's grid row and the number of word rows (`CurPos.lRow`, `CurPos.lRows`).
    virtual int32_t currentRow() const = 0;
    virtual int32_t rowCount() const = 0;
    // Whether speech can be used (`bVoiceReady`).
    virtual bool voiceReady() const = 0;

    // `SkipWord`: one tick of automatic advance at once.
    virtual void skipWord() = 0;
    // `ShowWord`: shows the current word again (the floating bar receives it).
    virtual void showWord() = 0;
    // Unloads the study window, which asks whether to quit.
    virtual void closeStudyWindow() = 0;
    // Brings the study window back to the learner: study mode (memorising mode off), restored
    // from minimised or hidden, raised and active.
    virtual void showStudyWindow() = 0;
    // The floating bar or the assistant has been unloaded: in memorising mode the study window
    // comes back when neither is left on the desktop.
    virtual void desktopWindowGone() {}
};

// The loaded study window, or null.
StudyLink* studyLink();
void setStudyLink(StudyLink* link);

} // namespace lexi
