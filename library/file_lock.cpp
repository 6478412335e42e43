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
#include <unistd.h>

namespace lexi {

namespace {

constexpr int kRetryMilliseconds = 50;
constexpr int kUnnamedRetryMilliseconds = 5;
constexpr int kUnnamedRounds = 40;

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
    const QByteArray name = QFile::encodeName(path_);
    // A holder that lets go removes the file: the one locked must still be the one named, so a
    // few rounds may be needed.
    for (int round = 0; round < 8; ++round) {
        struct stat atPath {};
        if (::lstat(name.constData(), &atPath) == 0 && !S_ISREG(atPath.st_mode))
            return Outcome::NotAFile;
        const int fd =
            ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == ELOOP || errno == EISDIR || errno == ENXIO)
                return Outcome::NotAFile;
            reason_ = describeFileError(errno);
            return Outcome::Unavailable;
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            return Outcome::NotAFile;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            if (error == EWOULDBLOCK)
                holder_ = readHolder(fd);
            ::close(fd);
            if (error == EWOULDBLOCK)
                return Outcome::Held;
            reason_ = describeFileError(error);
            return Outcome::Unavailable;
        }
        if (::lstat(name.constData(), &atPath) != 0 || !sameFile(atPath, opened)) {
            ::close(fd);
            continue;
        }
        // Ours now, whatever an earlier holder left in it. The details are only for messages:
        // a full disk that keeps them out leaves the lock held all the same.
        const QByteArray details = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                                   lockingProgramName().toUtf8() + '\n' +
                                   QSysInfo::machineHostName().toUtf8() + '\n';
        if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, details.constData(), details.size(), 0) < 0)
            (void)::ftruncate(fd, 0);
        fd_ = fd;
        return Outcome::Taken;
    }
    reason_ = describeFileError(EAGAIN);
    return Outcome::Unavailable;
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
