// What stands at the review database's place, looked at before SQLite opens anything there,
// and the making of a new database file: owner-only, never through a link, renamed into place
// only once it is whole.
#pragma once

#include "review/review_messages.h"

#include <QString>

namespace lexi::review {

// Ok when the database is a regular file with no other hard link, its companions (-wal, -shm,
// -journal) are absent or the same, and its folder is no link; Missing when there is no
// database; Linked or NotAFile otherwise. Reads no byte.
StoreError checkStoreFiles(const QString& path);

// A new empty file beside `path` for a database being made (".<name>.tmp-<pid>-<random>",
// mode 0600, created exclusively); empty on failure, with the reason.
QString createTemporaryDatabase(const QString& path, QString* reason);
// Removes a temporary database and its companions.
void removeTemporaryDatabase(const QString& temporary);
// Removes temporary databases that killed processes left beside `path`.
void removeLeftoverTemporaries(const QString& path);
// Syncs the finished temporary file, links it in as `path` (never over an existing file),
// removes the temporary name and syncs the folder. False with the reason.
bool publishDatabase(const QString& temporary, const QString& path, QString* reason);

} // namespace lexi::review
