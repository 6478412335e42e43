// Small file-system questions the formats ask.
#pragma once

#include <QByteArray>
#include <QString>

namespace lexi {

// A regular file (or a link to one) exists at the path.
bool fileExists(const QString& path);
// A file or folder exists at the path.
bool pathExists(const QString& path);
// The file's length in bytes, -1 when it cannot be had.
qint64 fileLength(const QString& path);
// Replaces the file at path with bytes through a temporary file beside it, so a crash, a kill
// or a full disk leaves either the old file or the new one, never a mix. False when nothing
// was replaced; error (when given) then receives the platform's description.
bool replaceFileContents(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// The path with the platform separator appended unless it ends in one.
QString AddPathBackslash(const QString& path);

} // namespace lexi
