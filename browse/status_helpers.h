// What the status line of the knowledge managers needs: the hourglass pointer while a handler
// runs, and the time as the status labels show it.
#pragma once

#include <QApplication>
#include <QString>
#include <QTime>

namespace lexi {

struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// "hh:mm:ss" of the current time, as the status labels show it.
inline QString clockText() {
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
}

} // namespace lexi
