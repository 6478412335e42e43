// Helpers for tests that drive the main program's windows.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QSettings>
#include <QString>
#include <QWidget>

namespace lexitest {

// Deletes the windows that were unloaded (they go with deleteLater).
inline void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The program's settings store as the tests see it.
inline QSettings programSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Zorq"),
                     QStringLiteral("Quillnest"));
}

inline void clearProgramSettings() {
    QSettings s = programSettings();
    s.clear();
    s.sync();
}

inline void storeSetting(const QString& group, const QString& name, const QString& value) {
    QSettings s = programSettings();
    s.setValue(group + u'/' + name, value);
    s.sync();
}

inline QString storedSetting(const QString& group, const QString& name) {
    QSettings s = programSettings();
    return s.value(group + u'/' + name).toString();
}

// A mouse event at a point of w, sent as the window system would deliver it (an ignored press
// goes on to the parents).
inline void sendMouse(QWidget* w, QEvent::Type type, QPoint local, Qt::MouseButton button,
                      Qt::MouseButtons buttons) {
    QMouseEvent e(type, local, w->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace lexitest
