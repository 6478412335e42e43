// Small file-system questions the formats ask, and the one way user data is written.
#pragma once

#include <QByteArray>
#include <QString>

namespace lexi {

// A regular file (or a link to one) exists at the path.
bool fileExists(const QString& path);
// A file or folder exists at the path.
bool pathExists(const QString& path);
// A symbolic link is at the path, whether or not it leads anywhere.
bool isSymLink(const QString& path);
// The file's length in bytes, -1 when it cannot be had.
qint64 fileLength(const QString& path);

enum class FileAccess {
    Keep,      // an existing file keeps its permissions; a new one gets the usual ones
    OwnerOnly, // 0600 from the first byte: the file holds a password
};

// Replaces the file at path with bytes through a temporary file beside it, so a crash, a kill
// or a full disk leaves either the old file or the new one, never a mix. Never follows a link:
// a link at the path or in place of its folder is refused. False when nothing was replaced;
// error (when given) then receives the reason in Chinese (describeFileError).
// Temporary files that killed saves of the same file left beside it (".<name>.tmp-<pid>-..."
// of a process that is gone) are removed first, so kills never pile them up.
bool replaceFileContents(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                         FileAccess access = FileAccess::Keep);
// The reason for a failed file operation as the user reads it: a Chinese text for the usual
// causes (full disk, no permission, file too large, ...), the system's own text otherwise.
QString describeFileError(int errorNumber);
// The path with the platform separator appended unless it ends in one.
QString AddPathBackslash(const QString& path);

} // namespace lexi
