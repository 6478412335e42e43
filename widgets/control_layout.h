// Building a window's controls from its design: a control named as the program's code knows it,
// placed at its design position in twips.
#pragma once

#include "platform/twips.h"

#include <QLatin1String>
#include <QWidget>

namespace lexi {

template <class W> W* named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

inline void place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(pxRect(left, top, width, height));
}

} // namespace lexi
