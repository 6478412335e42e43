#include "library/file_utils.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lexi {

bool fileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool pathExists(const QString& path) {
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool isSymLink(const QString& path) {
    struct stat st {};
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &st) == 0 &&
           S_ISLNK(st.st_mode);
}

qint64 fileLength(const QString& path) {
    QFileInfo info(path);
    return info.isFile() ? info.size() : -1;
}

QString describeFileError(int errorNumber) {
    switch (errorNumber) {
    case ENOSPC:
        return QStringLiteral("磁盘空间不足");
    case EDQUOT:
        return QStringLiteral("磁盘配额已用完");
    case EACCES:
    case EPERM:
        return QStringLiteral("没有写权限");
    case EFBIG:
        return QStringLiteral("文件太大");
    case ENOENT:
        return QStringLiteral("文件不存在");
    case ENOTDIR:
        return QStringLiteral("文件夹不存在");
    case EROFS:
        return QStringLiteral("只读文件系统");
    case ELOOP:
        return QStringLiteral("是符号链接,为安全起见不经链接读写");
    case EISDIR:
        return QStringLiteral("是一个文件夹");
    case EIO:
        return QStringLiteral("磁盘读写错误");
    case ENOMEM:
        return QStringLiteral("内存不足");
    default:
        return QString::fromLocal8Bit(std::strerror(errorNumber));
    }
}

namespace {

// Closes the descriptor when it goes out of scope.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0)
            ::close(fd);
    }
};

bool writeAll(int fd, const QByteArray& bytes) {
    const char* p = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

QByteArray temporaryName(const QByteArray& name) {
    return '.' + name + ".tmp-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
}

} // namespace

bool replaceFileContents(const QString& path, const QByteArray& bytes, QString* error,
                         FileAccess access) {
    const auto failed = [&](int errorNumber) {
        if (error)
            *error = describeFileError(errorNumber);
        return false;
    };
    const QFileInfo info(path);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const QByteArray name = QFile::encodeName(info.fileName());
    if (name.isEmpty())
        return failed(EISDIR);

    // Everything below is relative to the opened folder, so nothing can swap a link in between.
    Fd dir{::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
    if (dir.fd < 0)
        return failed(errno == ENOTDIR && isSymLink(info.absolutePath()) ? ELOOP : errno);

    // A password file is owner-only from its first byte; an existing file gets its own
    // permissions back before it is renamed; a new one gets the usual ones (umask applies).
    mode_t createMode = access == FileAccess::OwnerOnly ? 0600 : 0666;
    mode_t keepMode = 0;
    struct stat old {};
    if (::fstatat(dir.fd, name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(old.st_mode))
            return failed(ELOOP);
        if (!S_ISREG(old.st_mode))
            return failed(EISDIR);
        if (access == FileAccess::Keep) {
            createMode = 0600;
            keepMode = old.st_mode & 07777;
        }
    } else if (errno != ENOENT) {
        return failed(errno);
    }

    QByteArray temp;
    Fd file;
    for (int attempt = 0; attempt < 16 && file.fd < 0; ++attempt) {
        temp = temporaryName(name);
        file.fd = ::openat(dir.fd, temp.constData(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, createMode);
        if (file.fd < 0 && errno != EEXIST)
            return failed(errno);
    }
    if (file.fd < 0)
        return failed(EEXIST);
    const auto discard = [&](int errorNumber) {
        ::unlinkat(dir.fd, temp.constData(), 0);
        return failed(errorNumber);
    };
    if (!writeAll(file.fd, bytes) || ::fsync(file.fd) != 0)
        return discard(errno);
    if (keepMode != 0 && keepMode != 0600 && ::fchmod(file.fd, keepMode) != 0)
        return discard(errno);
    if (::close(file.fd) != 0) {
        file.fd = -1;
        return discard(errno);
    }
    file.fd = -1;
    // The final name may have become a link since the check; rename replaces the link itself,
    // never what it points at.
    if (::renameat(dir.fd, temp.constData(), dir.fd, name.constData()) != 0)
        return discard(errno);
    ::fsync(dir.fd);
    return true;
}

QString AddPathBackslash(const QString& path) {
    return path.endsWith(u'/') ? path : path + u'/';
}

} // namespace lexi
