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

// Pressing the left button (or any of buttons) on area moves area's window: through the window
// manager's own move when it offers one, otherwise by following the mouse ourselves.
void installCaptionDrag(QWidget* area, Qt::MouseButtons buttons = Qt::LeftButton);

// "宋体" and "MS Sans Serif" are not on Linux; map them to the fonts the set-up installs.
void installFontSubstitutions();

// A line of the branding the program draws itself (splash, About): CJK type at a pixel size.
void drawBrandText(QPainter& painter, const QRectF& box, int pixelSize, bool bold,
                   const QColor& colour, const QString& text,
                   Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);

} // namespace lexi
