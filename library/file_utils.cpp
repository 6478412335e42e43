/*
 * Low-level file helpers: existence tests, user-facing error texts, opening regular files without
 * going through links, and two ways of putting a file under a name. putNewFile and
 * replaceFileContents both open the target's folder once and then work relative to that
 * descriptor. Each makes a uniquely named temporary beside the target, writes it fully and renames
 * it over the name, so a reader sees either the old file or the whole new one. Temporary names
 * carry the process number, which lets leftovers of killed saves of the same name be removed on
 * the next save. An optional observer is told each step of replaceFileContents.
 */
#include "library/file_utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lexi {

// QFileInfo follows links, so a link to a regular file counts; an empty path is false.
bool fileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// Any kind of entry counts, but a link whose target is gone does not, because exists follows
// links.
bool pathExists(const QString& path) {
    return !path.isEmpty() && QFileInfo::exists(path);
}

// lstat looks at the entry itself; any lstat failure gives false.
bool isSymLink(const QString& path) {
    struct stat st {};
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &st) == 0 &&
           S_ISLNK(st.st_mode);
}

// -1 for a missing or non-regular path, so 0 means an existing empty file.
qint64 fileLength(const QString& path) {
    QFileInfo info(path);
    return info.isFile() ? info.size() : -1;
}

// Covers errno values and this library's own kNotARegularFile and kHardLinked; anything else falls
// back to strerror, decoded in the local encoding.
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
    case kNotARegularFile:
    case ENXIO:
        return QStringLiteral("不是普通文件(是管道、设备或文件夹)");
    case kHardLinked:
    case EMLINK:
        return QStringLiteral("文件有多个硬链接(别的文件名指向同一个文件),为安全起见不写入它");
    default:
        return QString::fromLocal8Bit(std::strerror(errorNumber));
    }
}

namespace {

// Closes the descriptor when it goes out of scope.
struct Fd {
    // The holder takes a descriptor out of its care by setting fd to -1, as putNewFile does with
    // the file it returns.
    int fd = -1;
    ~Fd() {
        if (fd >= 0)
            ::close(fd);
    }
};

// Partial writes continue from where they stopped: 10 bytes written 4 then 6. EINTR is retried,
// and a 0 return sets ENOSPC, so errno is always meaningful when this returns false.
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

// "System.mdb" gives ".System.mdb.tmp-": the one prefix both makes names and recognises leftovers.
QByteArray temporaryPrefix(const QByteArray& name) {
    return '.' + name + ".tmp-";
}

// ".<name>.tmp-<pid>-<random>": the process number tells a leftover from a save under way.
QByteArray temporaryName(const QByteArray& name) {
    // The random part is written in lowercase base 36, which isBase36 checks for when the name is
    // read back.
    return temporaryPrefix(name) + QByteArray::number(::getpid()) + '-' +
           QByteArray::number(QRandomGenerator::global()->generate64(), 36);
}

// An empty part is false, so names like "...tmp--x" or "...tmp-12-" are never taken for leftovers.
bool allOf(const QByteArray& text, bool (*test)(char)) {
    if (text.isEmpty())
        return false;
    for (char c : text)
        if (!test(c))
            return false;
    return true;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isBase36(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z');
}

// Names without a process number come from older copies; one that old is no save under way.
constexpr time_t kUnnumberedLeftoverSeconds = 600;

// Removes the temporary files of earlier saves of name that a kill left behind: only names this
// code makes, only regular files, only when the process that made one is gone.
void removeLeftoverTemporaries(int dirFd, const QByteArray& name) {
    // fdopendir takes over the descriptor and closedir closes it, so a duplicate is listed and
    // dirFd stays open for the caller. The duplicate shares dirFd's read position, hence the
    // rewind.
    const int listFd = ::dup(dirFd);
    if (listFd < 0)
        return;
    DIR* dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return;
    }
    ::rewinddir(dir);
    const QByteArray prefix = temporaryPrefix(name);
    QList<QByteArray> gone;
    // Names are collected first and removed only after the listing ends, so the folder is not
    // changed while it is read.
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray entryName(entry->d_name);
        if (!entryName.startsWith(prefix))
            continue;
        const QByteArray rest = entryName.mid(prefix.size());
        struct stat st {};
        // Not following links, so a link or folder with a matching name is skipped.
        if (::fstatat(dirFd, entryName.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(st.st_mode))
            continue;
        // A name with a dash carries a process number. One without a dash is accepted only when it
        // is all base 36 and has not been modified for kUnnumberedLeftoverSeconds.
        const qsizetype dash = rest.indexOf('-');
        if (dash > 0) {
            const QByteArray pid = rest.left(dash);
            if (!allOf(pid, isDigit) || !allOf(rest.mid(dash + 1), isBase36))
                continue;
            const pid_t owner = static_cast<pid_t>(pid.toLongLong());
            // Only ESRCH proves the maker gone. EPERM means it lives under another user, and this
            // process may have a save under way on another thread.
            if (owner <= 0 || owner == ::getpid() || ::kill(owner, 0) == 0 || errno != ESRCH)
                continue;
        } else if (!allOf(rest, isBase36) ||
                   ::time(nullptr) - st.st_mtime < kUnnumberedLeftoverSeconds) {
            continue;
        }
        gone.append(entryName);
    }
    ::closedir(dir);
    for (const QByteArray& entryName : gone)
        ::unlinkat(dirFd, entryName.constData(), 0);
}

// Clears O_NONBLOCK again: the descriptor was opened without waiting only to look at it first.
void makeBlocking(int fd) {
    // When F_GETFL fails the flags are left as they are.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0 && (flags & O_NONBLOCK))
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

// A new temporary file beside name in the opened folder ("<temp>" receives its name), after
// the leftovers of killed saves are removed. -1 with errno set.
int createTemporary(int dirFd, const QByteArray& name, mode_t mode, QByteArray& temp) {
    // Only a name collision is retried, up to 16 times; O_EXCL and O_NOFOLLOW mean an existing
    // file or link is never reused.
    removeLeftoverTemporaries(dirFd, name);
    for (int attempt = 0; attempt < 16; ++attempt) {
        temp = temporaryName(name);
        const int fd = ::openat(dirFd, temp.constData(),
                                O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// The folder of path, opened so that nothing can swap a link in between; name receives the
// file's name. -1 with errno set.
int openFolderOf(const QString& path, QByteArray& name) {
    // A path ending in a slash has no file name and is refused as a folder. When the folder itself
    // is a link, the ENOTDIR from opening it is reported as ELOOP, so the message says it is a
    // link.
    const QFileInfo info(path);
    name = QFile::encodeName(info.fileName());
    if (name.isEmpty()) {
        errno = EISDIR;
        return -1;
    }
    const int fd = ::open(QFile::encodeName(info.absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOTDIR && isSymLink(info.absolutePath()))
        errno = ELOOP;
    return fd;
}

} // namespace

// O_NONBLOCK keeps opening a pipe from waiting for a writer. fstat checks the very file opened,
// not whatever the path names afterwards. NoLinks also refuses a link as the last component.
int openRegularFile(const QString& path, int* error, Links links) {
    const auto refuse = [&](int number) {
        if (error)
            *error = number;
        return -1;
    };
    if (path.isEmpty())
        return refuse(ENOENT);
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                                                        (links == Links::NoLinks ? O_NOFOLLOW : 0));
    if (fd < 0)
        return refuse(errno == ENXIO ? kNotARegularFile : errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse(kNotARegularFile);
    }
    makeBlocking(fd);
    return fd;
}

// On success the QFile owns the descriptor; if QFile cannot take it, it is closed here and
// reported as EIO.
bool openRegularFile(QFile& file, const QString& path, QString* reason, Links links) {
    int error = 0;
    const int fd = openRegularFile(path, &error, links);
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0) {
            ::close(fd);
            error = EIO;
        }
        if (reason)
            *reason = describeFileError(error);
        return false;
    }
    return true;
}

// Creating with O_EXCL first gives a new file with a single name. An existing file is reopened and
// checked for being regular with one link before anything is truncated, so a refused file is left
// untouched.
int openForWritingInPlace(const QString& path, bool truncate, int* error) {
    const auto refuse = [&](int number) {
        if (error)
            *error = number;
        return -1;
    };
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty())
        return refuse(ENOENT);
    // A file made here has one name; an existing one is looked at before anything is written.
    int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST)
        return refuse(errno);
    if (fd < 0) {
        fd = ::open(name.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            return refuse(errno == ENXIO ? kNotARegularFile : errno);
        struct stat st {};
        // The first failing test decides the error: fstat failure, then not regular, then
        // hard-linked.
        const int bad = ::fstat(fd, &st) != 0  ? errno
                        : !S_ISREG(st.st_mode) ? kNotARegularFile
                        : st.st_nlink > 1      ? kHardLinked
                                               : 0;
        if (bad != 0) {
            ::close(fd);
            return refuse(bad);
        }
        makeBlocking(fd);
        if (truncate && ::ftruncate(fd, 0) != 0) {
            const int number = errno;
            ::close(fd);
            return refuse(number);
        }
    }
    return fd;
}

// ready runs on the written temporary before the rename; FileLock passes a flock here, so the file
// is locked before it has the name. A false from ready removes the temporary and reports EAGAIN.
// The returned descriptor stays open and belongs to the caller; nothing is synced to disk.
int putNewFile(const QString& path, const QByteArray& bytes, const std::function<bool(int)>& ready,
               int* error) {
    const auto refuse = [&](int number) {
        if (error)
            *error = number;
        return -1;
    };
    QByteArray name;
    Fd dir{openFolderOf(path, name)};
    if (dir.fd < 0)
        return refuse(errno);
    struct stat old {};
    if (::fstatat(dir.fd, name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISREG(old.st_mode))
        return refuse(S_ISLNK(old.st_mode) ? ELOOP : kNotARegularFile);
    QByteArray temp;
    Fd file{createTemporary(dir.fd, name, 0644, temp)};
    if (file.fd < 0)
        return refuse(errno);
    const auto discard = [&](int number) {
        ::unlinkat(dir.fd, temp.constData(), 0);
        return refuse(number);
    };
    if (!writeAll(file.fd, bytes))
        return discard(errno);
    if (ready && !ready(file.fd))
        return discard(EAGAIN);
    if (::renameat(dir.fd, temp.constData(), dir.fd, name.constData()) != 0)
        return discard(errno);
    // fd is cleared so the holder does not close the descriptor being handed back.
    const int fd = file.fd;
    file.fd = -1;
    return fd;
}

namespace {

// Null means no observer; the relaxed load only needs the pointer itself.
std::atomic<void (*)(SaveStep)> saveStepObserver{nullptr};

void reached(SaveStep step) {
    if (const auto observer = saveStepObserver.load(std::memory_order_relaxed))
        observer(step);
}

} // namespace

void setSaveStepObserver(void (*observer)(SaveStep step)) {
    saveStepObserver.store(observer);
}

// Steps run in order: create, write, fsync, chmod, close, rename, fsync the folder. The data
// reaches the disk before the name points at it, and the folder sync makes the rename itself
// durable.
bool replaceFileContents(const QString& path, const QByteArray& bytes, QString* error,
                         FileAccess access) {
    const auto failed = [&](int errorNumber) {
        if (error)
            *error = describeFileError(errorNumber);
        return false;
    };
    // Everything below is relative to the opened folder, so nothing can swap a link in between.
    QByteArray name;
    Fd dir{openFolderOf(path, name)};
    if (dir.fd < 0)
        return failed(errno);

    // A password file is owner-only from its first byte; an existing file gets its own
    // permissions back before it is renamed; a new one gets the usual ones (umask applies).
    mode_t createMode = access == FileAccess::OwnerOnly ? 0600 : 0666;
    // With Keep, the temporary is made 0600 and the old mode, including special bits, is set after
    // writing. An old 0644 file gets 0644 back, and 0600 needs no fchmod.
    mode_t keepMode = 0;
    struct stat old {};
    if (::fstatat(dir.fd, name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(old.st_mode))
            return failed(ELOOP);
        // Any non-regular entry is reported as a folder, even a pipe or device.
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
    Fd file{createTemporary(dir.fd, name, createMode, temp)};
    if (file.fd < 0)
        return failed(errno);
    const auto discard = [&](int errorNumber) {
        ::unlinkat(dir.fd, temp.constData(), 0);
        return failed(errorNumber);
    };
    reached(SaveStep::TemporaryCreated);
    if (!writeAll(file.fd, bytes))
        return discard(errno);
    reached(SaveStep::TemporaryWritten);
    if (::fsync(file.fd) != 0)
        return discard(errno);
    // Skipped for a new file, for any access but Keep, and when the old mode is already 0600.
    if (keepMode != 0 && keepMode != 0600 && ::fchmod(file.fd, keepMode) != 0)
        return discard(errno);
    // A close error can carry a write failure, so it fails the save; fd is cleared either way so
    // the holder never closes it twice.
    if (::close(file.fd) != 0) {
        file.fd = -1;
        return discard(errno);
    }
    file.fd = -1;
    reached(SaveStep::TemporaryClosed);
    // The final name may have become a link since the check; rename replaces the link itself,
    // never what it points at.
    if (::renameat(dir.fd, temp.constData(), dir.fd, name.constData()) != 0)
        return discard(errno);
    reached(SaveStep::Renamed);
    ::fsync(dir.fd);
    return true;
}

// Appends a forward slash: "a" becomes "a/", "a/" stays, and "" becomes "/".
QString AddPathBackslash(const QString& path) {
    return path.endsWith(u'/') ? path : path + u'/';
}

} // namespace lexi
