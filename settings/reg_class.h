// RegClass: the program's few persistent choices, kept as texts in the settings store
// (organisation "Zorq", application "Quillnest", one group per major key). An installed copy
// keeps them in the desktop's settings file (~/.config/Zorq/Quillnest.conf, where QSettings
// keeps them); a portable copy in a file in its own folder. Both are QSettings' INI format,
// read and written here: the file is read only when it is a regular file (never waiting on a
// pipe), written only when a value really changes, and then only that value's line (comments,
// other values and their bytes stay), under its lock ("<file>.lock"), which is waited for only a
// moment.
#pragma once

#include <QString>
#include <optional>

class RegClass {
public:
    // Marks the store with "Verison" = "1.0" under "ScreenWatch".
    RegClass();

    // The stored text, or the default (which is then stored) when the value is missing or empty.
    QString GetRegValue(const QString& spKey, const QString& spMajor, const QString& spDefault);
    // True only when the value really reached the store (or was there already).
    bool SaveRegValue(const QString& spMajor, const QString& spKey, const QString& spValue);

    // The program-wide store, created on first use.
    static RegClass& instance();

    // Keeps the settings in this INI file from now on; the empty text: the desktop's store.
    static void useFile(const QString& iniFile);
    // The INI file in use, or the empty text for the desktop's store.
    static QString file();
    // The settings file of a portable copy in programFolder (ending in "/").
    static QString portableFile(const QString& programFolder);
    // The file of the store in use: the portable file, or the desktop's.
    static QString storePath();
    // The folder the desktop's store lies in ("Zorq/Quillnest.conf" below it); the empty text:
    // the desktop's settings folder. Tests put theirs in.
    static void setDesktopSettingsFolder(const QString& folder);

    // The text stored under group/key; none when missing, or when the store cannot be read.
    static std::optional<QString> storedValue(const QString& group, const QString& key);
    // Stores the text; false when it did not reach the store.
    static bool storeValue(const QString& group, const QString& key, const QString& value);
    // How long a write waits for the store's lock held by another program (milliseconds).
    static constexpr int kLockWaitMilliseconds = 250;
};
