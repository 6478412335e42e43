// One program at a time on a knowledge file. Both programs keep a whole knowledge base in memory
// and write it back whole, so two of them on one file would overwrite each other's saves. While
// a program has a knowledge base open it holds "<file>.lock" beside it; the other program's
// log-in or opening of that file is refused with a message naming the holder. A lock left by a
// program that died is taken over.
#pragma once

#include <QString>
#include <memory>

class QLockFile;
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
        // Held by this program now (shared with whatever here holds the same file already).
        // Null when refused, or when no lock can be made there at all (a folder that cannot be
        // written): that is no sign of another program, and its saves fail on their own.
        std::shared_ptr<KnowledgeLock> lock;
        bool refused = false;
        // The executable name of the program holding it, when refused ("Lexipet", "Lexivault").
        QString holder;
    };
    static Attempt acquire(const QString& knowledgeFile);

    QString knowledgeFile() const { return file_; }

private:
    explicit KnowledgeLock(const QString& knowledgeFile);
    QString file_;
    std::unique_ptr<QLockFile> lock_;
};

// The program as the user knows it: "背单词乐词仔(Lexipet)", "乐词仔个人知识库管理器(Lexivault)",
// or the executable's name for anything else.
QString programDisplayName(const QString& executableName);
// What a refused log-in or opening says.
QString knowledgeInUseMessage(const QString& holder);

struct LockedLogin {
    // The knowledge base, holding its file's lock for as long as it lives; null on failure.
    std::shared_ptr<cKnowledge> knowledge;
    // Set when another program has the file open (knowledge is then null).
    QString refusal;
};

// cUser::Login that also takes the knowledge file's lock. The name and password are tested
// first; the file is read again once the lock is held, so what was loaded is what the last
// holder saved.
LockedLogin loginHoldingLock(cUser& catalogue, const QString& name, const QString& password);

} // namespace lexi
