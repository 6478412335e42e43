// The lock beside the system catalogue ("System.mdb.lock"): Lexipet holds it while it runs, so
// that lexitool never adds a user that the running program would then save its own copy over.
#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace lexi {

QString catalogueLockPath(const QString& cataloguePath);

class CatalogueLock {
public:
    enum class Outcome {
        Taken,       // ours until release() or destruction
        Held,        // a running program holds it
        Unavailable, // it cannot be made (read-only folder, ...): no proof of anyone else
    };

    explicit CatalogueLock(const QString& cataloguePath);
    ~CatalogueLock();
    CatalogueLock(const CatalogueLock&) = delete;
    CatalogueLock& operator=(const CatalogueLock&) = delete;

    // A lock left by a program that no longer runs is taken over, whether or not it names its
    // owner.
    Outcome take(int waitMilliseconds = 0);
    void release();

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

} // namespace lexi
