// One program at a time on a knowledge file. Both programs keep a whole knowledge base in memory
// and write it back whole, so two of them on one file would overwrite each other's saves. While
// a program has a knowledge base open it holds "<file>.lock" beside it; the other program's
// log-in or opening of that file is refused with a message naming the holder and the lock file.
// A lock that no running program holds is taken over (library/file_lock.h).
#pragma once

#include "library/file_lock.h"

#include <QString>
#include <memory>

class cKnowledge;
class cUser;

namespace lexi {

class KnowledgeLock {
public:
    ~KnowledgeLock();
    KnowledgeLock(const KnowledgeLock&) = delete;
    KnowledgeLock& operator=(const KnowledgeLock&) = delete;

    // "<knowledge file>.lock".
    static QString lockFileFor(const QString& knowledgeFile);

    struct Attempt {
        // Held by this program now (shared with whatever here holds the same file already);
        // null whenever it was not taken.
        std::shared_ptr<KnowledgeLock> lock;
        FileLock::Outcome outcome = FileLock::Outcome::Unavailable;
        // Another program holds it.
        bool refused = false;
        // Something here held it already and shares it now.
        bool sharedHere = false;
        // The executable name of the program holding it, when refused ("Lexipet", "Lexivault").
        QString holder;
        // Why it cannot be made, when Unavailable.
        QString reason;
        QString lockFile;
    };
    static Attempt acquire(const QString& knowledgeFile);

    QString knowledgeFile() const { return file_; }

private:
    explicit KnowledgeLock(const QString& knowledgeFile);
    QString file_;
    FileLock lock_;
};

// The program as the user knows it: "背单词乐词仔(Lexipet)", "乐词仔个人知识库管理器(Lexivault)",
// or the executable's name for anything else.
QString programDisplayName(const QString& executableName);
// What a refused log-in or opening says.
QString knowledgeInUseMessage(const QString& holder, const QString& lockFile);
// What an attempt that did not get the lock says: held, not a regular file, or not to be made;
// empty when it was taken.
QString knowledgeLockRefusal(const KnowledgeLock::Attempt& attempt);

struct LockedLogin {
    // The knowledge base, holding its file's lock for as long as it lives; null on failure.
    std::shared_ptr<cKnowledge> knowledge;
    // Set when the lock was not had: another program has the file open, the lock file is not
    // a regular file, or it cannot be made (knowledge is then null). Without its lock a
    // knowledge base is never opened: another program could overwrite what is saved here.
    QString refusal;
};

// cUser::Login that also takes the knowledge file's lock. The name and password are tested
// first; the file is read again once the lock is held, so what was loaded is what the last
// holder saved.
LockedLogin loginHoldingLock(cUser& catalogue, const QString& name, const QString& password);

} // namespace lexi
