// Another program holding a knowledge file's lock: the lock-holder helper, run under the name of
// the program it stands for ("Lexipet", "Lexivault"), since the lock names its holder by the
// executable's name.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

namespace lexitest {

class LockHolder {
public:
    // Copies the helper into folder as programName and starts it on knowledgeFile; true once
    // it holds the lock.
    bool start(const QString& folder, const QString& programName, const QString& knowledgeFile) {
        return run(folder, programName, {knowledgeFile});
    }
    // The same for any lock file: the catalogue's or an instance lock.
    bool holdLockFile(const QString& folder, const QString& programName, const QString& lockFile) {
        return run(folder, programName, {QStringLiteral("--lock"), lockFile});
    }
    qint64 pid() const { return process_.processId(); }
    // Ends it without letting it release the lock, as a crash would.
    void kill() {
        process_.kill();
        process_.waitForFinished(10000);
    }
    // Ends it normally: the lock goes with it.
    void finish() {
        process_.closeWriteChannel();
        process_.waitForFinished(10000);
    }
    ~LockHolder() {
        if (process_.state() != QProcess::NotRunning)
            kill();
    }

private:
    bool run(const QString& folder, const QString& programName, const QStringList& arguments) {
        const QString program = QDir(folder).filePath(programName);
        QFile::remove(program);
        if (!QFile::copy(QStringLiteral(LEXI_LOCK_HOLDER_PATH), program))
            return false;
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        process_.start(program, arguments);
        if (!process_.waitForStarted(10000))
            return false;
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(10000))
                return false;
        return process_.readLine().trimmed() == "held";
    }

    QProcess process_;
};

} // namespace lexitest
