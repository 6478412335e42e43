// The lock beside the system catalogue ("System.mdb.lock"): Lexipet holds it while it runs, so
// that lexitool never adds a user that the running program would then save its own copy over.
#pragma once

#include "library/file_lock.h"

#include <QString>

namespace lexi {

QString catalogueLockPath(const QString& cataloguePath);

class CatalogueLock {
public:
    using Outcome = FileLock::Outcome;

    explicit CatalogueLock(const QString& cataloguePath);

    // A lock left by a program that no longer runs is taken over, whatever its file says.
    Outcome take(int waitMilliseconds = 0) { return lock_.take(waitMilliseconds); }
    void release() { lock_.release(); }
    QString lockPath() const { return lock_.path(); }
    // After Held: the program holding it; after Unavailable: why it cannot be made.
    QString holder() const { return lock_.holder(); }
    QString reason() const { return lock_.reason(); }

private:
    FileLock lock_;
};

} // namespace lexi
