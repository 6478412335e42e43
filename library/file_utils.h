// Small file-system questions the formats ask, and the one way user data is written.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QFile;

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

// The steps of replaceFileContents, where a fault driver can stop a save (a test stops itself
// there and is killed, so every kill lands at a known point of the save).
enum class SaveStep {
    TemporaryCreated, // the temporary file is there, still empty
    TemporaryWritten, // it holds every byte, not yet synced
    TemporaryClosed,  // synced and closed, not yet renamed over the file
    Renamed,          // the file holds the new bytes; its folder is not yet synced
};
// Called at each step of every replaceFileContents in the process; none by default. For tests
// and fault drivers.
void setSaveStepObserver(void (*observer)(SaveStep step));
// The reason for a failed file operation as the user reads it: a Chinese text for the usual
// causes (full disk, no permission, file too large, ...), the system's own text otherwise.
// Takes errno values and the two numbers below.
QString describeFileError(int errorNumber);

// Error numbers of our own (outside errno's range) for describeFileError.
inline constexpr int kNotARegularFile = -2; // a pipe, a device, a socket or a folder
inline constexpr int kHardLinked = -3;      // more names than one lead to the file

// Opens path for reading only if it is a regular file. The open never waits (a pipe or a
// device at the path cannot hold the program), and the file is checked on the open descriptor,
// so nothing swapped in after a look at the path is read. The descriptor, blocking again and
// closed on exec; -1 otherwise, with error (when given) set to errno or kNotARegularFile.
// NoLinks refuses a symbolic link at the path (ELOOP).
enum class Links { Follow, NoLinks };
int openRegularFile(const QString& path, int* error = nullptr, Links links = Links::Follow);
// The same into a QFile (which then owns the descriptor); reason receives describeFileError.
bool openRegularFile(QFile& file, const QString& path, QString* reason = nullptr,
                     Links links = Links::Follow);

// Opens a file that is written where it lies (a log): never through a link, only a regular
// file with one name (a second name could be any other file's, which would be overwritten),
// never waiting on a pipe. Truncated when truncate is set; created (0644, umask applies) when
// missing. -1 on refusal, with error set to errno, kNotARegularFile or kHardLinked.
int openForWritingInPlace(const QString& path, bool truncate, int* error = nullptr);

// Puts a new file holding bytes at path in one step: a temporary file beside it, renamed over
// whatever regular file is there, so nothing that was at the path is opened or written. ready
// (when given) runs on the new file before it takes the name and may refuse it (false). The new
// file's descriptor, open for reading and writing, or -1 with error set (errno; EAGAIN when
// ready refused).
int putNewFile(const QString& path, const QByteArray& bytes, const std::function<bool(int)>& ready,
               int* error = nullptr);
// The path with the platform separator appended unless it ends in one.
QString AddPathBackslash(const QString& path);

} // namespace lexi
