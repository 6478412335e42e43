// The welcome frame's picture, drawn rather than shipped.
#pragma once

#include <QPixmap>
#include <QSize>

namespace lexi {
QPixmap welcomePicture(const QSize& size);
}
