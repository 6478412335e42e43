// RegClass: the program's few persistent choices, kept as texts in the settings store
// (organisation "Zorq", application "Quillnest", one group per major key). An installed copy
// keeps them in the desktop's settings folder; a portable copy in a file in its own folder.
#pragma once

#include <QSettings>
#include <QString>

class RegClass {
public:
    // Marks the store with "Verison" = "1.0" under "ScreenWatch".
    RegClass();

    // The stored text, or the default (which is then stored) when the value is missing or empty.
    QString GetRegValue(const QString& spKey, const QString& spMajor, const QString& spDefault);
    // True only when the value really reached the store.
    bool SaveRegValue(const QString& spMajor, const QString& spKey, const QString& spValue);

    // The program-wide store, created on first use.
    static RegClass& instance();

    // Keeps the settings in this INI file from now on; the empty text: the desktop's store.
    static void useFile(const QString& iniFile);
    // The INI file in use, or the empty text for the desktop's store.
    static QString file();
    // The settings file of a portable copy in programFolder (ending in "/").
    static QString portableFile(const QString& programFolder);
    // A fresh handle on the store in use.
    static QSettings store();
};
