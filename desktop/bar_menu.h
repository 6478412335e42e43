// ShowBarMenu: the menu of the floating word bar and the assistant icon, which switches the main
// study options.
#pragma once

#include <QStringList>
#include <cstdint>

namespace lexi {

// The 13 entries for the current settings; the third, "显示主窗口", brings the study window back.
QStringList barMenuEntries();

// Shows the menu at the pointer and runs the chosen entry; returns its number (0: dismissed).
int32_t ShowBarMenu();

} // namespace lexi
