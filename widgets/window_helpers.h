// Helpers every window of the main program shares.
#pragma once

#include <QtCore/qnamespace.h>

class QColor;
class QPainter;
class QRectF;
class QString;

class QWidget;

namespace lexi {

// Lets the waiting window events run once; a nested call returns at once.
void PumpMessages();

// Keeps the window above normal windows without moving, sizing or activating it.
void MakeTopmost(QWidget* form);

// Dragging area itself (not a control on it) with the left button (or any of buttons) moves
// area's window, once the pointer has moved a few pixels: through the window manager's own move
// for the left button when it offers one, otherwise by following the mouse until any release.
void installCaptionDrag(QWidget* area, Qt::MouseButtons buttons = Qt::LeftButton);

// Puts container's own labels under its other controls, as labels are drawn on their container
// beneath every control that has a window of its own (picture areas, grids, frames, buttons).
void stackLabelsUnderControls(QWidget* container);

// "宋体" and "MS Sans Serif" are not on Linux; map them to the fonts the set-up installs.
void installFontSubstitutions();

// A line of the branding the program draws itself (splash, About): CJK type at a pixel size.
void drawBrandText(QPainter& painter, const QRectF& box, int pixelSize, bool bold,
                   const QColor& colour, const QString& text,
                   Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);

} // namespace lexi
