/*
 * Keeps at most one lock object per knowledge file within this program. Each object is handed out
 * through shared_ptrs and tracked in a map of weak pointers, keyed by canonical path. acquire
 * first looks for a live lock here and shares it; only otherwise does it build a new FileLock and
 * try to take it, recording held, not-a-file or unavailable. The refusal functions turn an attempt
 * that got no lock into a message. loginHoldingLock tests the credentials, takes the lock, reads
 * the file again, and returns a knowledge base whose lifetime keeps the lock.
 */
#include "knowledge/knowledge_lock.h"

#include "knowledge/knowledge.h"
#include "library/system_catalogue.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace lexi {

namespace {

// The locks this program holds, by file, so a second holder here shares the first one's. Never
// destroyed: a knowledge base kept in a program-wide object lets go of its lock at exit.
QHash<QString, std::weak_ptr<KnowledgeLock>>& heldLocks() {
    // Allocated on the heap and never deleted, so the map still exists while locks are destroyed
    // at program exit.
    static auto* locks = new QHash<QString, std::weak_ptr<KnowledgeLock>>;
    return *locks;
}

QString fileKey(const QString& knowledgeFile) {
    const QFileInfo info(knowledgeFile);
    const QString canonical = info.canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist; the absolute path is used then,
    // so different spellings of one existing file share a key.
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

} // namespace

KnowledgeLock::KnowledgeLock(const QString& knowledgeFile)
    : file_(knowledgeFile), lock_(lockFileFor(knowledgeFile)) {}

KnowledgeLock::~KnowledgeLock() {
    lock_.release();
    const QString key = fileKey(file_);
    // This object's own weak entry has already expired here; only an expired entry is removed, so
    // a live lock registered under the key stays.
    if (heldLocks().value(key).expired())
        heldLocks().remove(key);
}

QString KnowledgeLock::lockFileFor(const QString& knowledgeFile) {
    return knowledgeFile + QStringLiteral(".lock");
}

KnowledgeLock::Attempt KnowledgeLock::acquire(const QString& knowledgeFile) {
    Attempt attempt;
    attempt.lockFile = lockFileFor(knowledgeFile);
    const QString key = fileKey(knowledgeFile);
    // A lock already held here is shared instead of taken again, so two holders in this program do
    // not refuse each other.
    if (std::shared_ptr<KnowledgeLock> mine = heldLocks().value(key).lock()) {
        attempt.lock = std::move(mine);
        attempt.outcome = FileLock::Outcome::Taken;
        attempt.sharedHere = true;
        return attempt;
    }
    std::shared_ptr<KnowledgeLock> lock(new KnowledgeLock(knowledgeFile));
    attempt.outcome = lock->lock_.take();
    switch (attempt.outcome) {
    case FileLock::Outcome::Taken:
        // Only a taken lock is recorded; in the other cases the new object is destroyed on return,
        // and its destructor releases it.
        heldLocks().insert(key, lock);
        attempt.lock = std::move(lock);
        break;
    case FileLock::Outcome::Held:
        attempt.refused = true;
        attempt.holder = lock->lock_.holder();
        break;
    case FileLock::Outcome::NotAFile:
        break;
    case FileLock::Outcome::Unavailable:
        attempt.reason = lock->lock_.reason();
        break;
    }
    return attempt;
}

QString programDisplayName(const QString& executableName) {
    if (executableName == QStringLiteral("Lexipet"))
        return QStringLiteral("背单词乐词仔(Lexipet)");
    if (executableName == QStringLiteral("Lexivault"))
        return QStringLiteral("乐词仔个人知识库管理器(Lexivault)");
    return executableName.isEmpty() ? QStringLiteral("另一个程序")
                                    : QStringLiteral("另一个程序(%1)").arg(executableName);
}

QString knowledgeInUseMessage(const QString& holder, const QString& lockFile) {
    const QString program = programDisplayName(holder);
    return QStringLiteral("这个用户知识库正在被%1使用!同时打开同一个用户知识库,一个程序保存的改变"
                          "会被另一个程序覆盖.请先在%1中关闭它(登录其他用户、打开其他知识库或退出"
                          "程序),然后再试.\n锁文件:%2")
        .arg(program, QDir::toNativeSeparators(lockFile));
}

QString knowledgeLockRefusal(const KnowledgeLock::Attempt& attempt) {
    const QString shown = QDir::toNativeSeparators(attempt.lockFile);
    // Taken gives an empty string, which is how callers tell success from refusal.
    switch (attempt.outcome) {
    case FileLock::Outcome::Taken:
        return QString();
    case FileLock::Outcome::Held:
        return knowledgeInUseMessage(attempt.holder, attempt.lockFile);
    case FileLock::Outcome::NotAFile:
        return QStringLiteral("这个用户知识库的锁文件不是一个普通文件(是符号链接或文件夹):\n%1\n"
                              "为安全起见,程序不经链接写入,也不能确定有没有别的程序正在使用这个"
                              "知识库.请删除它,然后再试.")
            .arg(shown);
    case FileLock::Outcome::Unavailable:
        break;
    }
    return QStringLiteral("不能建立这个用户知识库的锁文件:\n%1\n原因:%2\n没有这个锁,另一个程序"
                          "可能同时打开这个知识库并覆盖这里保存的改变,所以没有打开它.")
        .arg(shown, attempt.reason);
}

LockedLogin loginHoldingLock(cUser& catalogue, const QString& name, const QString& password) {
    LockedLogin result;
    // This first read only tests the password and finds the file; the lock is not yet held.
    const std::shared_ptr<cKnowledge> tested = catalogue.Login(name, password);
    if (!tested)
        return result;
    KnowledgeLock::Attempt attempt = KnowledgeLock::acquire(tested->filePath());
    if (!attempt.lock) {
        result.refusal = knowledgeLockRefusal(attempt);
        return result;
    }
    // Read again under the lock: the last holder may have saved after the first read.
    std::shared_ptr<cKnowledge> knowledge = catalogue.Login(name, password);
    if (!knowledge)
        return result;
    struct Held {
        std::shared_ptr<cKnowledge> knowledge;
        std::shared_ptr<KnowledgeLock> lock;
    };
    // The aliasing constructor makes the returned pointer point at the cKnowledge but own Held, so
    // the lock lives exactly as long as any copy of it.
    auto held = std::make_shared<Held>(Held{knowledge, std::move(attempt.lock)});
    result.knowledge = std::shared_ptr<cKnowledge>(held, held->knowledge.get());
    return result;
}

} // namespace lexi
