#include "library/file_utils.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <unistd.h>

namespace lexi {

bool fileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool pathExists(const QString& path) {
    return !path.isEmpty() && QFileInfo::exists(path);
}

qint64 fileLength(const QString& path) {
    QFileInfo info(path);
    return info.isFile() ? info.size() : -1;
}

bool replaceFileContents(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    const auto failed = [&] {
        if (error)
            *error = file.errorString();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return failed();
    // A short write shows only in flush(): commit() alone would install a cut file.
    if (file.write(bytes) != bytes.size() || !file.flush() ||
        file.error() != QFileDevice::NoError || ::fsync(file.handle()) != 0) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return file.commit() || failed();
}

QString AddPathBackslash(const QString& path) {
    return path.endsWith(u'/') ? path : path + u'/';
}

} // namespace lexi
