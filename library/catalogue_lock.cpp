#include "library/catalogue_lock.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLockFile>

namespace lexi {

namespace {

// Long enough for any owner to have written its details.
constexpr qint64 kUnreadableLockSeconds = 10;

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
    // A lock without its owner's details is what a kill right after its creation leaves; since
    // only age could make it stale, and age never does here, it would lock everyone out.
    qint64 pid = 0;
    QString host, application;
    const QFileInfo file(catalogueLockPath(path_));
    if (!lock_->getLockInfo(&pid, &host, &application) &&
        file.lastModified().secsTo(QDateTime::currentDateTime()) > kUnreadableLockSeconds) {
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
