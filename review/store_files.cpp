/*
 * Guards the review database's place against links and foreign files, and makes new databases
 * crash-safe. lookAt inspects one name with lstat, and checkStoreFiles applies it to the folder,
 * the database and its SQLite companions. A new database is built under a temporary name that
 * carries the creating process id. publishDatabase syncs it and links it to the final name only if
 * that name is still free. removeTemporaryDatabase drops a failed attempt, and
 * removeLeftoverTemporaries deletes temporaries whose owning process no longer exists.
 */
#include "review/store_files.h"

#include "library/file_utils.h"

#include <QByteArray>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lexi::review {

namespace {

const char* const kCompanions[] = {"-wal", "-shm", "-journal"};

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

StoreError error(StoreStatus status) {
    switch (status) {
    case StoreStatus::Missing:
        return {status, messages::kMissing};
    case StoreStatus::Linked:
        return {status, messages::kLinked};
    case StoreStatus::NotAFile:
        return {status, messages::kNotAFile};
    case StoreStatus::Failed:
        return {status, messages::kFailed};
    default:
        return {};
    }
}

// Ok, Missing (nothing there), Linked, NotAFile, or Failed (cannot be looked at).
StoreStatus lookAt(const QString& path) {
    struct stat st {};
    // lstat examines a link itself rather than its target; any error other than ENOENT means the
    // name cannot be judged.
    if (::lstat(native(path).constData(), &st) != 0)
        return errno == ENOENT ? StoreStatus::Missing : StoreStatus::Failed;
    if (S_ISLNK(st.st_mode))
        return StoreStatus::Linked;
    if (!S_ISREG(st.st_mode))
        return StoreStatus::NotAFile;
    // Another name for the same file elsewhere could be one the learner never meant to share.
    if (st.st_nlink > 1)
        return StoreStatus::Linked;
    return StoreStatus::Ok;
}

// For "/data/words.db" this gives ".words.db.tmp-", the mark that both the creating and the
// cleaning code look for.
QByteArray temporaryPrefix(const QString& path) {
    return '.' + native(QFileInfo(path).fileName()) + ".tmp-";
}

bool allDigits(const QByteArray& s) {
    if (s.isEmpty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

bool syncFolder(const QString& folder) {
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

StoreError checkStoreFiles(const QString& path) {
    const QFileInfo info(path);
    if (isSymLink(info.absolutePath()))
        return error(StoreStatus::Linked);
    const StoreStatus db = lookAt(path);
    if (db != StoreStatus::Ok)
        return error(db);
    for (const char* suffix : kCompanions) {
        const StoreStatus s = lookAt(path + QLatin1String(suffix));
        if (s != StoreStatus::Ok && s != StoreStatus::Missing)
            return error(s);
    }
    return {};
}

QString createTemporaryDatabase(const QString& path, QString* reason) {
    const QFileInfo info(path);
    // The process id lets removeLeftoverTemporaries find the owner; the random base-36 part keeps
    // two attempts by one process apart.
    const QString temporary = info.absolutePath() + u'/' +
                              QString::fromLocal8Bit(temporaryPrefix(path)) +
                              QString::number(::getpid()) + u'-' +
                              QString::number(QRandomGenerator::global()->generate64(), 36);
    // O_EXCL fails if the name already exists and O_NOFOLLOW refuses a link in its place; the file
    // is only created here and is left empty.
    const int fd = ::open(native(temporary).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (reason)
            *reason = describeFileError(errno);
        return {};
    }
    ::close(fd);
    return temporary;
}

void removeTemporaryDatabase(const QString& temporary) {
    for (const char* suffix : kCompanions)
        ::unlink(native(temporary + QLatin1String(suffix)).constData());
    ::unlink(native(temporary).constData());
}

void removeLeftoverTemporaries(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    DIR* dir = ::opendir(native(folder).constData());
    if (!dir)
        return;
    const QByteArray prefix = temporaryPrefix(path);
    QList<QByteArray> gone;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith(prefix))
            continue;
        const QByteArray rest = name.mid(prefix.size());
        const qsizetype dash = rest.indexOf('-');
        // Example: ".words.db.tmp-4242-k3f9-wal" leaves rest "4242-k3f9-wal" with owner 4242, so a
        // leftover's companions are matched the same way.
        if (dash <= 0 || !allDigits(rest.left(dash)))
            continue;
        const pid_t owner = static_cast<pid_t>(rest.left(dash).toLongLong());
        // Signal 0 only probes: success or EPERM means a process with that id still exists, so
        // only ESRCH marks the file as abandoned; this process's own files are always kept.
        if (owner <= 0 || owner == ::getpid() || ::kill(owner, 0) == 0 || errno != ESRCH)
            continue;
        // Names are collected first and unlinked after closedir, so the folder is not changed
        // while it is being read.
        gone.append(name);
    }
    ::closedir(dir);
    for (const QByteArray& name : gone) {
        const QByteArray full = native(folder) + '/' + name;
        struct stat st {};
        // Checked again just before unlinking, so only regular files are removed.
        if (::lstat(full.constData(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(full.constData());
    }
}

bool publishDatabase(const QString& temporary, const QString& path, QString* reason) {
    const auto failed = [&](int e) {
        if (reason)
            *reason = describeFileError(e);
        return false;
    };
    const int fd = ::open(native(temporary).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return failed(errno);
    // The data must reach the disk before a name points to it; errno is saved because close may
    // change it.
    const bool synced = ::fsync(fd) == 0;
    const int syncError = errno;
    ::close(fd);
    if (!synced)
        return failed(syncError);
    // link() never replaces: a database that appeared meanwhile is kept, and this one dropped.
    if (::link(native(temporary).constData(), native(path).constData()) != 0)
        return failed(errno);
    ::unlink(native(temporary).constData());
    // The folder sync makes the new name durable; its failure is ignored because the database is
    // already in place.
    syncFolder(QFileInfo(path).absolutePath());
    return true;
}

} // namespace lexi::review
