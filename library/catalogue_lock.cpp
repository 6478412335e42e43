#include "library/catalogue_lock.h"

#include <QFile>
#include <QLockFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace lexi {

namespace {

// Every QLockFile owner keeps an flock on its lock file for as long as it lives.
bool heldByAnyone(const QString& lockFile) {
    const int fd =
        ::open(QFile::encodeName(lockFile).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return errno != ENOENT;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

} // namespace

QString catalogueLockPath(const QString& cataloguePath) {
    return cataloguePath + QStringLiteral(".lock");
}

CatalogueLock::CatalogueLock(const QString& cataloguePath)
    : path_(cataloguePath), lock_(std::make_unique<QLockFile>(catalogueLockPath(cataloguePath))) {
    // Lexipet runs for hours: only a lock whose program has gone is stale, never an old one.
    lock_->setStaleLockTime(0);
}

CatalogueLock::~CatalogueLock() = default;

CatalogueLock::Outcome CatalogueLock::take(int waitMilliseconds) {
    if (lock_->tryLock(waitMilliseconds))
        return Outcome::Taken;
    if (lock_->error() != QLockFile::LockFailedError)
        return Outcome::Unavailable;
    // A lock file that no running program holds was left by a kill, possibly before its owner
    // wrote its details; QLockFile would then never call it stale and lock everyone out.
    if (!heldByAnyone(catalogueLockPath(path_))) {
        lock_->removeStaleLockFile();
        if (lock_->tryLock(0))
            return Outcome::Taken;
    }
    return Outcome::Held;
}

void CatalogueLock::release() {
    if (lock_->isLocked())
        lock_->unlock();
}

} // namespace lexi
