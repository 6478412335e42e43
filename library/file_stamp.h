// Size, modification time and inode of a file: what tells a derived file or cache that the file
// it was made from has changed.
#pragma once

#include <QFile>
#include <QString>
#include <sys/stat.h>

namespace lexi {

struct FileStamp {
    qint64 size = -1; // -1: no such file
    qint64 mtimeNs = 0;
    quint64 inode = 0;
    bool operator==(const FileStamp&) const = default;
};

inline FileStamp stampOf(const QString& path) {
    struct stat st;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0 ||
        !S_ISREG(st.st_mode))
        return {};
    return {static_cast<qint64>(st.st_size),
            static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            static_cast<quint64>(st.st_ino)};
}

} // namespace lexi
