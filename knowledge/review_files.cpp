#include "knowledge/review_files.h"

#include "library/file_utils.h"

#include <cerrno>
#include <unistd.h>

namespace lexi {

QString reviewDatabasePath(const QString& knowledgeFile) {
    static const QString kKnow = QStringLiteral(".know");
    QString path = knowledgeFile;
    if (path.endsWith(kKnow, Qt::CaseInsensitive))
        path.chop(kKnow.size());
    return path + QStringLiteral(".review");
}

QStringList reviewDatabaseFiles(const QString& knowledgeFile) {
    const QString db = reviewDatabasePath(knowledgeFile);
    return {db, db + QStringLiteral("-wal"), db + QStringLiteral("-shm"),
            db + QStringLiteral("-journal")};
}

bool removeReviewDatabase(const QString& knowledgeFile, QString* error) {
    bool removed = true;
    // The companions first: a database left without them is whole; companions left without the
    // database would be taken for the next database's.
    const QStringList files = reviewDatabaseFiles(knowledgeFile);
    for (auto it = files.rbegin(); it != files.rend(); ++it) {
        const QByteArray path = it->toLocal8Bit();
        if (::unlink(path.constData()) != 0 && errno != ENOENT) {
            if (removed && error)
                *error = describeFileError(errno);
            removed = false;
        }
    }
    return removed;
}

} // namespace lexi
