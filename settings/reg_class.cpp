#include "settings/reg_class.h"

#include "library/debug_log.h"

#include <QSettings>
#include <QStringList>

namespace {

QString& storeFile() {
    static QString file;
    return file;
}

QString storedText(const QVariant& value) {
    // A hand-edited value with commas reads back as a list; keep its text whole.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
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

// A fresh object per call so a changed store location (tests) is always honoured.
QSettings RegClass::store() {
    if (!storeFile().isEmpty())
        return QSettings(storeFile(), QSettings::IniFormat);
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Zorq"),
                     QStringLiteral("Quillnest"));
}

RegClass& RegClass::instance() {
    static RegClass reg;
    return reg;
}

QString RegClass::GetRegValue(const QString& spKey, const QString& spMajor,
                              const QString& spDefault) {
    write_file(QStringLiteral("GetRegValue: Key=") + spKey + QStringLiteral(" Major=") + spMajor +
               QStringLiteral(" DefauleVal=") + spDefault);
    QString text;
    {
        QSettings settings = store();
        settings.beginGroup(spMajor);
        text = storedText(settings.value(spKey));
    }
    if (text.isEmpty()) {
        SaveRegValue(spMajor, spKey, spDefault);
        return spDefault;
    }
    return text;
}

bool RegClass::SaveRegValue(const QString& spMajor, const QString& spKey, const QString& spValue) {
    if (spMajor.isEmpty() || spKey.isEmpty())
        return false;
    QSettings settings = store();
    settings.beginGroup(spMajor);
    settings.setValue(spKey, spValue);
    settings.endGroup();
    settings.sync();
    return settings.status() == QSettings::NoError;
}
