#include "library/file_lock.h"

#include "library/file_utils.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace lexi {

namespace {

constexpr int kRetryMilliseconds = 50;
constexpr int kUnnamedRetryMilliseconds = 5;
constexpr int kUnnamedRounds = 40;
// Replacing a lock file takes a moment: no one waits longer than this for the folder's lock.
constexpr int kFolderLockMilliseconds = 2000;

QString readHolder(int fd) {
    char buffer[1024];
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
    if (n <= 0)
        return QString();
    // "<pid>\n<program>\n<host>\n..."
    const QList<QByteArray> lines = QByteArray(buffer, n).split('\n');
    return lines.size() > 1 ? QString::fromUtf8(lines[1]).trimmed() : QString();
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// What a holder writes into its lock file: process number, program, host.
QByteArray holderDetails() {
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
           lockingProgramName().toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n';
}

// The lock on the folder of a lock file, held while the file is replaced: whoever replaces it
// looks again, under this lock, that it still replaces the file it found unheld.
class FolderLock {
public:
    explicit FolderLock(const QString& lockFile) {
        fd_ = ::open(QFile::encodeName(QFileInfo(lockFile).absolutePath()).constData(),
                     O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) {
            error_ = errno;
            return;
        }
        for (int waited = 0; ::flock(fd_, LOCK_EX | LOCK_NB) != 0; waited += 5) {
            if (errno != EWOULDBLOCK || waited >= kFolderLockMilliseconds) {
                error_ = errno == EWOULDBLOCK ? EAGAIN : errno;
                ::close(fd_);
                fd_ = -1;
                return;
            }
            QThread::msleep(5);
        }
    }
    ~FolderLock() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool locked() const { return fd_ >= 0; }
    int error() const { return error_; }

private:
    int fd_ = -1;
    int error_ = 0;
};

enum class KernelLocks { Free, Held, Unknown };

// Whether the kernel lists a lock on the file (/proc/locks: "... maj:min:inode start end",
// device numbers in hex). A file on a device without a number of its own (an overlay) is
// matched by its inode alone, which can only err on the side of "held".
KernelLocks lockedInKernel(const struct stat& file) {
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return KernelLocks::Unknown;
    const QByteArray all = locks.readAll();
    if (all.isEmpty() && locks.error() != QFileDevice::NoError)
        return KernelLocks::Unknown;
    const unsigned major = ::major(file.st_dev), minor = ::minor(file.st_dev);
    for (const QByteArray& line : all.split('\n')) {
        for (const QByteArray& field : line.simplified().split(' ')) {
            const QList<QByteArray> parts = field.split(':');
            if (parts.size() != 3)
                continue;
            bool okMajor = false, okMinor = false, okInode = false;
            const unsigned lockMajor = parts[0].toUInt(&okMajor, 16);
            const unsigned lockMinor = parts[1].toUInt(&okMinor, 16);
            const qulonglong inode = parts[2].toULongLong(&okInode, 10);
            if (!okMajor || !okMinor || !okInode || inode != qulonglong(file.st_ino))
                continue;
            if (major == 0 || (lockMajor == major && lockMinor == minor))
                return KernelLocks::Held;
        }
    }
    return KernelLocks::Free;
}

} // namespace

QString lockingProgramName() {
    QString name;
    if (QCoreApplication::instance())
        name = QCoreApplication::applicationName();
    if (name.isEmpty())
        name = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).fileName();
    return name;
}

FileLock::FileLock(const QString& path) : path_(path) {}

FileLock::~FileLock() {
    release();
}

FileLock::Outcome FileLock::take(int waitMilliseconds) {
    if (isLocked())
        return Outcome::Taken;
    // A holder names itself just after it locks: a lock that names nobody is asked again a
    // little later, so the refusal can name its holder (or, the holder gone, it is taken).
    int unnamedRounds = 0;
    for (int waited = 0;;) {
        const Outcome outcome = tryOnce();
        if (outcome != Outcome::Held)
            return outcome;
        if (holder_.isEmpty() && unnamedRounds < kUnnamedRounds) {
            ++unnamedRounds;
            QThread::msleep(kUnnamedRetryMilliseconds);
            continue;
        }
        if (waited >= waitMilliseconds)
            return outcome;
        QThread::msleep(kRetryMilliseconds);
        waited += kRetryMilliseconds;
    }
}

FileLock::Outcome FileLock::tryOnce() {
    holder_.clear();
    reason_.clear();
    // A holder that lets go removes the file, and a new holder puts a new one in its place: the
    // file locked must still be the one at the path, so a few rounds may be needed.
    for (int round = 0; round < 8; ++round) {
        switch (tryStep()) {
        case Step::Taken:
            return Outcome::Taken;
        case Step::Held:
            return Outcome::Held;
        case Step::NotAFile:
            return Outcome::NotAFile;
        case Step::Unavailable:
            return Outcome::Unavailable;
        case Step::Again:
            break;
        }
    }
    reason_ = describeFileError(EAGAIN);
    return Outcome::Unavailable;
}

FileLock::Step FileLock::unavailable(int error) {
    reason_ = describeFileError(error);
    return Step::Unavailable;
}

FileLock::Step FileLock::tryStep() {
    const QByteArray name = QFile::encodeName(path_);
    struct stat atPath {};
    if (::lstat(name.constData(), &atPath) != 0)
        return errno == ENOENT ? create() : unavailable(errno);
    if (!S_ISREG(atPath.st_mode))
        return Step::NotAFile;
    // A second name could be any file at all: such a file is never opened for writing.
    if (atPath.st_nlink > 1)
        return unavailable(kHardLinked);
    // Opened for reading only: whether anyone holds it needs no right to write it, and a file
    // left by a run as another user, or made read-only, is replaced, never written.
    const int fd =
        ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return Step::Again;
        if (errno == ELOOP || errno == EISDIR || errno == ENXIO)
            return Step::NotAFile;
        return errno == EACCES ? takeUnreadable(atPath) : unavailable(errno);
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return Step::NotAFile;
    }
    if (!sameFile(opened, atPath)) {
        ::close(fd);
        return Step::Again;
    }
    if (opened.st_nlink > 1) {
        ::close(fd);
        return unavailable(kHardLinked);
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK)
            holder_ = readHolder(fd);
        ::close(fd);
        return error == EWOULDBLOCK ? Step::Held : unavailable(error);
    }
    // Nobody holds it: a new file takes its place, locked before it has the name.
    FolderLock folder(path_);
    const Step step = folder.locked() ? replace(opened) : unavailable(folder.error());
    ::close(fd);
    return step;
}

FileLock::Step FileLock::create() {
    const QByteArray name = QFile::encodeName(path_);
    const int fd =
        ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno == EEXIST ? Step::Again : unavailable(errno);
    // Another program may find it before the lock below and take it.
    struct stat made {
    }, atPath{};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &made) != 0 ||
        ::lstat(name.constData(), &atPath) != 0 || !sameFile(atPath, made)) {
        ::close(fd);
        return Step::Again;
    }
    // The details only name the holder for messages: a full disk that keeps them out leaves
    // the lock held all the same.
    const QByteArray details = holderDetails();
    if (::pwrite(fd, details.constData(), details.size(), 0) < 0)
        (void)::ftruncate(fd, 0);
    fd_ = fd;
    return Step::Taken;
}

FileLock::Step FileLock::takeUnreadable(const struct stat& found) {
    // Whether anyone holds a file this process cannot open is the kernel's list of locks to
    // tell; the answer holds while nobody else replaces the file, so it is asked under the
    // folder's lock, which every replacement takes.
    FolderLock folder(path_);
    if (!folder.locked())
        return unavailable(folder.error());
    struct stat now {};
    if (::lstat(QFile::encodeName(path_).constData(), &now) != 0 || !sameFile(now, found))
        return Step::Again;
    switch (lockedInKernel(found)) {
    case KernelLocks::Held:
        return Step::Held;
    case KernelLocks::Unknown:
        reason_ = QStringLiteral("没有读权限,也不能确定有没有程序在使用它");
        return Step::Unavailable;
    case KernelLocks::Free:
        break;
    }
    return replace(found);
}

FileLock::Step FileLock::replace(const struct stat& found) {
    // Under the folder's lock: still the file found unheld, or someone replaced it meanwhile.
    struct stat now {};
    if (::lstat(QFile::encodeName(path_).constData(), &now) != 0 || !sameFile(now, found))
        return Step::Again;
    int error = 0;
    const int fd = putNewFile(
        path_, holderDetails(), [](int made) { return ::flock(made, LOCK_EX | LOCK_NB) == 0; },
        &error);
    if (fd < 0)
        return unavailable(error);
    fd_ = fd;
    return Step::Taken;
}

void FileLock::release() {
    if (fd_ < 0)
        return;
    // Only the file we hold is removed, never one that replaced it.
    struct stat atPath {
    }, held{};
    if (::fstat(fd_, &held) == 0 && ::lstat(QFile::encodeName(path_).constData(), &atPath) == 0 &&
        sameFile(atPath, held))
        ::unlink(QFile::encodeName(path_).constData());
    ::close(fd_);
    fd_ = -1;
}

} // namespace lexi
