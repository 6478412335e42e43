// RegClass: the program's few persistent choices, kept as texts in the settings store
// (organisation "Zorq", application "Quillnest", one group per major key).
#pragma once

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
};
