// Each program's single-instance lock: "<program>.lock" in the user's runtime folder, a FileLock
// the process holds from its start-up to its end. Lexipet and Lexivault take it the same way.
#pragma once

#include "library/file_lock.h"

#include <QString>

namespace lexi {

// "<program>.lock" in the user's runtime folder; empty when the system names none.
QString defaultInstanceLockFile(const QString& program);

// Takes the process's instance lock at path, letting go of one it held. Held when another copy
// holds it; a lock that cannot be made at all (Unavailable) is no proof of another copy, and the
// program goes on without one. An empty path means no lock, and counts as Taken.
FileLock::Outcome takeInstanceLock(const QString& path);
// Whether the process holds its instance lock: a copy that runs without one cannot tell that it
// is the only one.
bool holdsInstanceLock();
void releaseInstanceLock();

} // namespace lexi
