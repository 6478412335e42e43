#include "library/catalogue_lock.h"

#include <QLockFile>

namespace lexi {

QString catalogueLockPath(const QString& cataloguePath) {
    return cataloguePath + QStringLiteral(".lock");
}

CatalogueLock::CatalogueLock(const QString& cataloguePath)
    : lock_(std::make_unique<QLockFile>(catalogueLockPath(cataloguePath))) {
    // Lexipet runs for hours: only a lock whose program has gone is stale, never an old one.
    lock_->setStaleLockTime(0);
}

CatalogueLock::~CatalogueLock() = default;

CatalogueLock::Outcome CatalogueLock::take(int waitMilliseconds) {
    if (lock_->tryLock(waitMilliseconds))
        return Outcome::Taken;
    return lock_->error() == QLockFile::LockFailedError ? Outcome::Held : Outcome::Unavailable;
}

void CatalogueLock::release() {
    if (lock_->isLocked())
        lock_->unlock();
}

} // namespace lexi
