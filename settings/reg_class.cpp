#include "settings/reg_class.h"

#include "library/debug_log.h"
#include "library/file_lock.h"
#include "library/file_utils.h"
#include "settings/ini_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString& storeFile() {
    static QString file;
    return file;
}

QString& desktopFolder() {
    static QString folder;
    return folder;
}

// More than a settings file ever holds: anything larger is not read.
constexpr qint64 kMostBytes = 1 << 20;

enum class Read { Ok, Unusable };

// The store's bytes: empty when there is no file; Unusable when something that is not a
// regular file (a pipe, a folder) or an unreadable or huge file is in its place.
Read readStore(const QString& path, QByteArray& bytes) {
    bytes.clear();
    if (path.isEmpty())
        return Read::Unusable;
    if (!lexi::pathExists(path) && !lexi::isSymLink(path))
        return Read::Ok;
    QFile f;
    if (!lexi::openRegularFile(f, path) || f.size() > kMostBytes)
        return Read::Unusable;
    bytes = f.readAll();
    return f.error() == QFileDevice::NoError ? Read::Ok : Read::Unusable;
}

} // namespace

RegClass::RegClass() {
    SaveRegValue(QStringLiteral("ScreenWatch"), QStringLiteral("Verison"), QStringLiteral("1.0"));
}

void RegClass::useFile(const QString& iniFile) {
    storeFile() = iniFile;
}

QString RegClass::file() {
    return storeFile();
}

QString RegClass::portableFile(const QString& programFolder) {
    return programFolder + QStringLiteral("Quillnest.ini");
}

void RegClass::setDesktopSettingsFolder(const QString& folder) {
    desktopFolder() = folder;
}

QString RegClass::storePath() {
    if (!storeFile().isEmpty())
        return storeFile();
    // Where QSettings keeps a user's native settings on this system.
    const QString folder =
        desktopFolder().isEmpty()
            ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            : desktopFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/Zorq/Quillnest.conf");
}

RegClass& RegClass::instance() {
    static RegClass reg;
    return reg;
}

std::optional<QString> RegClass::storedValue(const QString& group, const QString& key) {
    QByteArray bytes;
    if (readStore(storePath(), bytes) != Read::Ok)
        return std::nullopt;
    return lexi::IniText(bytes).value(group, key);
}

bool RegClass::storeValue(const QString& group, const QString& key, const QString& value) {
    const QString path = storePath();
    QByteArray bytes;
    if (readStore(path, bytes) != Read::Ok)
        return false;
    // The same value again: nothing is written, so the file stays as it was, byte for byte.
    if (lexi::IniText(bytes).value(group, key) == value)
        return true;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Another program writing the same file holds its lock for a moment; a lock that cannot be
    // had (a folder in its place) means no write, never a wait.
    lexi::FileLock lock(path + QStringLiteral(".lock"));
    if (lock.take(kLockWaitMilliseconds) != lexi::FileLock::Outcome::Taken)
        return false;
    if (readStore(path, bytes) != Read::Ok)
        return false;
    lexi::IniText text(bytes);
    text.setValue(group, key, value);
    return lexi::replaceFileContents(path, text.bytes());
}

QString RegClass::GetRegValue(const QString& spKey, const QString& spMajor,
                              const QString& spDefault) {
    write_file(QStringLiteral("GetRegValue: Key=") + spKey + QStringLiteral(" Major=") + spMajor +
               QStringLiteral(" DefauleVal=") + spDefault);
    const QString text = storedValue(spMajor, spKey).value_or(QString());
    if (text.isEmpty()) {
        SaveRegValue(spMajor, spKey, spDefault);
        return spDefault;
    }
    return text;
}

bool RegClass::SaveRegValue(const QString& spMajor, const QString& spKey, const QString& spValue) {
    if (spMajor.isEmpty() || spKey.isEmpty())
        return false;
    return storeValue(spMajor, spKey, spValue);
}
