// Helpers for tests that drive the main program's windows.
#pragma once

#include "settings/reg_class.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>

namespace lexitest {

// Deletes the windows that were unloaded (they go with deleteLater).
inline void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The program's settings store as the tests see it: the one the program uses now, read by Qt's
// own reader of the format.
inline QSettings programSettings() {
    return QSettings(RegClass::storePath(), QSettings::IniFormat);
}

inline void clearProgramSettings() {
    QFile::remove(RegClass::storePath());
}

inline void storeSetting(const QString& group, const QString& name, const QString& value) {
    RegClass::storeValue(group, name, value);
}

inline QString storedSetting(const QString& group, const QString& name) {
    return RegClass::storedValue(group, name).value_or(QString());
}

// A mouse event at a point of w, sent as the window system would deliver it (an ignored press
// goes on to the parents).
inline void sendMouse(QWidget* w, QEvent::Type type, QPoint local, Qt::MouseButton button,
                      Qt::MouseButtons buttons) {
    QMouseEvent e(type, local, w->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The controls under root a learner types into or reads (text boxes, grids, trees, lists,
// drop-down lists, sliders) that carry no accessible name, by object name. The parts a
// control is built from (a drop-down list's popup, a grid's headers) are not controls.
inline QStringList unnamedControls(QWidget* root) {
    QStringList unnamed;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractItemView*>(w) ||
                             qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                             qobject_cast<QAbstractSlider*>(w) ||
                             qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w);
        if (!control || qobject_cast<QHeaderView*>(w) || w->inherits("QScrollBar"))
            continue;
        bool part = false;
        for (QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget())
            part = part || qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p) ||
                   p->inherits("QComboBoxPrivateContainer");
        if (!part && w->accessibleName().trimmed().isEmpty())
            unnamed << (w->objectName().isEmpty()
                            ? QString::fromLatin1(w->metaObject()->className())
                            : w->objectName());
    }
    return unnamed;
}

} // namespace lexitest
