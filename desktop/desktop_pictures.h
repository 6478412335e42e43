// The pictures of the desktop windows, drawn by the program: the assistant, the bar's book, the
// tip window's background.
#pragma once

#include <QImage>
#include <QPixmap>

namespace lexi {

// The assistant: a small owl reading, on a transparent ground. Pictures are drawn at the
// device pixel ratio given (size stays in logical pixels), so a scaled screen shows them sharp.
QPixmap assistantPicture(const QSize& size, qreal ratio = 1);
// An open book, for the bar's icon and background.
QPixmap bookPicture(int size);
// The tip window's background: a soft wash of its colour with a band along the top.
QImage tipBackground(const QSize& size, qreal ratio = 1);

} // namespace lexi
