// Small event hooks the knowledge managers put on their views: a key pressed on a widget, and a
// right click released on an item view (the press has made the row under it current).
#pragma once

#include <functional>

class QAbstractItemView;
class QWidget;

namespace lexi {

// Runs action when key (without modifiers) is pressed while widget has the focus; the key then
// does nothing else there.
void onKey(QWidget* widget, int key, std::function<void()> action);
// Runs action when the right button is released over view's rows.
void onRightClick(QAbstractItemView* view, std::function<void()> action);

} // namespace lexi
