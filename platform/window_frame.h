// What the window manager draws around our dialogs: a caption without minimise or maximise
// buttons, and wide enough for its text.
#pragma once

class QMessageBox;
class QWidget;

namespace lexi {

// Asks the window manager for a caption without minimise and maximise buttons. Size hints and
// flags alone do not do it everywhere (openbox keeps both buttons on fixed dialogs), so the
// window is typed as a tool bar first, which window managers give neither button. Call before
// the window is first shown; other platforms than X11 keep the flags the window has.
void withoutMinMaxButtons(QWidget* window);

// Widens a message box so that its caption is shown whole beside the title bar's buttons.
void fitCaption(QMessageBox& box);

} // namespace lexi
