// What a lock file can look like when a program asks for it: what kills, crashes, other
// machines and hand edits leave, and a lock a running program holds. Each lock kind is tested
// against the whole table.
#pragma once

#include "tests/support/lock_holder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QSysInfo>
#include <unistd.h>
#include <vector>

namespace lexitest {

enum class LockShape {
    Empty,        // a kill right after its creation
    OtherHost,    // a live process number, another machine's name (a portable folder)
    OwnPid,       // this very process's number and name: a reused process number
    DeadPid,      // a program that ended without removing it
    Symlink,      // a link, to a file that does not exist
    Directory,    // a folder in its place
    HeldByAnother // a running program holds it
};

enum class LockExpect { TakenOver, NotAFile, Held };

struct LockShapeCase {
    LockShape shape;
    const char* name;
    LockExpect expect;
};

inline const std::vector<LockShapeCase>& lockShapes() {
    static const std::vector<LockShapeCase> cases{
        {LockShape::Empty, "empty", LockExpect::TakenOver},
        {LockShape::OtherHost, "other host", LockExpect::TakenOver},
        {LockShape::OwnPid, "own reused pid", LockExpect::TakenOver},
        {LockShape::DeadPid, "dead pid", LockExpect::TakenOver},
        {LockShape::Symlink, "symlink", LockExpect::NotAFile},
        {LockShape::Directory, "directory", LockExpect::NotAFile},
        {LockShape::HeldByAnother, "held by a running program", LockExpect::Held},
    };
    return cases;
}

// Where a Symlink shape points: never to be created.
inline QString lockLinkTarget(const QString& lockFile) {
    return lockFile + ".target";
}

// The process number of a program that has ended.
inline qint64 deadProcessNumber() {
    QProcess p;
    p.start("/bin/true", {});
    if (!p.waitForStarted(10000))
        return 0;
    const qint64 pid = p.processId();
    p.waitForFinished(10000);
    return pid;
}

// Puts the shape at lockFile. HeldByAnother starts holder, copied as holderName into folder.
inline ::testing::AssertionResult makeLockShape(LockShape shape, const QString& lockFile,
                                                const QString& folder, LockHolder& holder,
                                                const QString& holderName) {
    QFile::remove(lockFile);
    QDir(lockFile).removeRecursively();
    const auto write = [&](const QByteArray& bytes) {
        QFile f(lockFile);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    bool made = false;
    switch (shape) {
    case LockShape::Empty:
        made = write({});
        break;
    case LockShape::OtherHost:
        made = write(QByteArray::number(::getpid()) + "\nLexipet\nanother-machine\n");
        break;
    case LockShape::OwnPid:
        made = write(QByteArray::number(::getpid()) + "\nLexipet\n" + host + "\n");
        break;
    case LockShape::DeadPid:
        made = write(QByteArray::number(deadProcessNumber()) + "\nLexivault\n" + host + "\n");
        break;
    case LockShape::Symlink:
        made = QFile::link(lockLinkTarget(lockFile), lockFile);
        break;
    case LockShape::Directory:
        made = QDir().mkpath(lockFile);
        break;
    case LockShape::HeldByAnother:
        made = holder.holdLockFile(folder, holderName, lockFile);
        break;
    }
    return made ? ::testing::AssertionSuccess()
                : ::testing::AssertionFailure()
                      << "cannot make the lock shape at " << lockFile.toStdString();
}

} // namespace lexitest
