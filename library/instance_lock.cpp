/*
 * Keeps the process's instance lock in one function-local static, so taking, checking and
 * releasing all act on the same slot; a new take drops any held lock first, and only a lock whose
 * take returned Taken stays held.
 */
#include "library/instance_lock.h"

#include <QStandardPaths>
#include <memory>

namespace lexi {

namespace {

std::unique_ptr<FileLock>& instanceLock() {
    static std::unique_ptr<FileLock> lock;
    return lock;
}

} // namespace

QString defaultInstanceLockFile(const QString& program) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // An empty result makes takeInstanceLock hold no lock yet report Taken.
    return folder.isEmpty() ? QString() : folder + u'/' + program + QStringLiteral(".lock");
}

FileLock::Outcome takeInstanceLock(const QString& path) {
    instanceLock().reset();
    if (path.isEmpty())
        return FileLock::Outcome::Taken;
    auto lock = std::make_unique<FileLock>(path);
    const FileLock::Outcome outcome = lock->take();
    // A Held or Unavailable lock is destroyed on return, so holdsInstanceLock then reports false.
    if (outcome == FileLock::Outcome::Taken)
        instanceLock() = std::move(lock);
    return outcome;
}

bool holdsInstanceLock() {
    return instanceLock() != nullptr;
}

void releaseInstanceLock() {
    instanceLock().reset();
}

} // namespace lexi
