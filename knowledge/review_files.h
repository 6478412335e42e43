// The review database that belongs to a knowledge file: its name beside the knowledge file and
// the files SQLite keeps next to it. Here, below the review store, so the account rules can
// remove them with the account without knowing what is inside.
#pragma once

#include <QString>
#include <QStringList>

namespace lexi {

// "<name>Library.know" -> "<name>Library.review" in the same folder; another name gets
// ".review" appended.
QString reviewDatabasePath(const QString& knowledgeFile);
// The database and its companions (-wal, -shm, -journal), database first.
QStringList reviewDatabaseFiles(const QString& knowledgeFile);
// Removes whichever of them is there (a link itself, never what it points at). False, with the
// reason in Chinese, when one is there and stays.
bool removeReviewDatabase(const QString& knowledgeFile, QString* error = nullptr);

} // namespace lexi
