// The one lock rule of every lock file (the catalogue's, a knowledge file's, each program's
// single-copy lock). The holder keeps an advisory lock (flock) on the open file for as long as
// it holds it, so whether anyone holds it is the kernel's answer: a file that nobody holds is
// taken over whatever it says (nothing, another host, a reused process number). The file's
// text only names the holder for the messages, in the layout QLockFile writes (process number,
// program, host), so older copies of the programs read it too. A lock path that is not a
// regular file (a link, a folder) is never opened through, and one with a second name (a hard
// link) is refused. A file nobody holds is never written: a new one is renamed over it, so a
// lock left by a run as another user, or made read-only, is taken over too (one that cannot
// even be read, when the kernel's list of locks shows nobody holds it).
#pragma once

#include <QString>
#include <cstdint>

struct stat;

namespace lexi {

class FileLock {
public:
    enum class Outcome {
        Taken,       // ours until release() or destruction
        Held,        // a running program holds it: holder() names it
        NotAFile,    // a link, a folder or anything but a regular file is at the path
        Unavailable, // it cannot be had (read-only folder, full disk, a hard link, ...): reason()
    };

    explicit FileLock(const QString& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Tries again until waitMilliseconds have passed while another program holds it.
    Outcome take(int waitMilliseconds = 0);
    // Removes the lock file and lets go of it.
    void release();
    bool isLocked() const { return fd_ >= 0; }
    QString path() const { return path_; }
    // After Held: the program the lock file names, empty when it names none.
    QString holder() const { return holder_; }
    // After Unavailable: the reason as the user reads it.
    QString reason() const { return reason_; }

private:
    // One look at the path; Again when the file changed under it (asked again).
    enum class Step { Taken, Held, NotAFile, Unavailable, Again };
    Outcome tryOnce();
    Step tryStep();
    Step create();
    Step takeUnreadable(const struct stat& found);
    Step replace(const struct stat& found);
    Step unavailable(int error);

    QString path_;
    int fd_ = -1;
    QString holder_;
    QString reason_;
};

// The program name this process writes into its lock files: the application name, or the
// executable's file name when there is no application object.
QString lockingProgramName();

} // namespace lexi
