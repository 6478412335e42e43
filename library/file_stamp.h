// Size, modification and change times and inode of a file: what tells a derived file or cache
// that the file it was made from has changed (the change time also tells a file written in
// place with its modification time put back).
#pragma once

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QString>
#include <memory>
#include <sys/stat.h>

namespace lexi {

struct FileStamp {
    qint64 size = -1; // -1: no such file
    qint64 mtimeNs = 0;
    quint64 inode = 0;
    qint64 ctimeNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// A file as the system knows it: which file (device and inode) and its last changes. The change
// time is set by the system on every write or rename and cannot be set back by a program, so
// an identity seen again means the file has not been written since.
struct FileIdentity {
    quint64 device = 0, inode = 0;
    qint64 size = -1; // -1: unknown
    qint64 mtimeNs = 0, ctimeNs = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The stamp of the file an identity describes.
inline FileStamp stampOf(const FileIdentity& f) {
    return {f.size, f.mtimeNs, f.inode, f.ctimeNs};
}

inline FileIdentity identityOf(const struct stat& st) {
    return {static_cast<quint64>(st.st_dev), static_cast<quint64>(st.st_ino),
            static_cast<qint64>(st.st_size),
            static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            static_cast<qint64>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

inline FileStamp stampOf(const QString& path) {
    struct stat st;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0 ||
        !S_ISREG(st.st_mode))
        return {};
    return {static_cast<qint64>(st.st_size),
            static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            static_cast<quint64>(st.st_ino),
            static_cast<qint64>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

// What make(path, stamp) made from the file at path, one for the whole process, made again
// when the file's stamp changes; null (and nothing kept) when the file is gone or make fails.
// Holders keep what they were given after the file changes.
template <typename T, typename Make>
std::shared_ptr<const T> sharedForFile(const QString& path, Make make) {
    struct Entry {
        FileStamp stamp;
        std::shared_ptr<const T> value;
    };
    static QMutex mutex;
    static QHash<QString, Entry> cache;

    const FileStamp stamp = stampOf(path);
    QMutexLocker lock(&mutex);
    auto it = cache.find(path);
    if (it != cache.end() && it->stamp == stamp)
        return it->value;
    if (it != cache.end())
        cache.erase(it);
    if (stamp.size < 0)
        return nullptr;
    std::shared_ptr<const T> value = make(path, stamp);
    if (value)
        cache.insert(path, {stamp, value});
    return value;
}

} // namespace lexi
