#include "knowledge/knowledge_lock.h"

#include "knowledge/knowledge.h"
#include "library/system_catalogue.h"

#include <QFileInfo>
#include <QHash>
#include <QLockFile>

namespace lexi {

namespace {

// The locks this program holds, by file, so a second holder here shares the first one's. Never
// destroyed: a knowledge base kept in a program-wide object lets go of its lock at exit.
QHash<QString, std::weak_ptr<KnowledgeLock>>& heldLocks() {
    static auto* locks = new QHash<QString, std::weak_ptr<KnowledgeLock>>;
    return *locks;
}

QString fileKey(const QString& knowledgeFile) {
    const QFileInfo info(knowledgeFile);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

} // namespace

KnowledgeLock::KnowledgeLock(const QString& knowledgeFile)
    : file_(knowledgeFile), lock_(std::make_unique<QLockFile>(lockFileFor(knowledgeFile))) {
    // Held for as long as the knowledge base is open: only a dead holder makes it stale.
    lock_->setStaleLockTime(0);
}

KnowledgeLock::~KnowledgeLock() {
    lock_->unlock();
    const QString key = fileKey(file_);
    if (heldLocks().value(key).expired())
        heldLocks().remove(key);
}

QString KnowledgeLock::lockFileFor(const QString& knowledgeFile) {
    return knowledgeFile + QStringLiteral(".lock");
}

KnowledgeLock::Attempt KnowledgeLock::acquire(const QString& knowledgeFile) {
    Attempt attempt;
    const QString key = fileKey(knowledgeFile);
    if (std::shared_ptr<KnowledgeLock> mine = heldLocks().value(key).lock()) {
        attempt.lock = std::move(mine);
        return attempt;
    }
    std::shared_ptr<KnowledgeLock> lock(new KnowledgeLock(knowledgeFile));
    if (lock->lock_->tryLock(0)) {
        heldLocks().insert(key, lock);
        attempt.lock = std::move(lock);
        return attempt;
    }
    if (lock->lock_->error() != QLockFile::LockFailedError)
        return attempt;
    attempt.refused = true;
    qint64 pid = 0;
    QString host;
    lock->lock_->getLockInfo(&pid, &host, &attempt.holder);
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

QString knowledgeInUseMessage(const QString& holder) {
    const QString program = programDisplayName(holder);
    return QStringLiteral("这个用户知识库正在被%1使用!同时打开同一个用户知识库,一个程序保存的改变"
                          "会被另一个程序覆盖.请先在%1中关闭它(登录其他用户、打开其他知识库或退出"
                          "程序),然后再试.")
        .arg(program);
}

LockedLogin loginHoldingLock(cUser& catalogue, const QString& name, const QString& password) {
    LockedLogin result;
    const std::shared_ptr<cKnowledge> tested = catalogue.Login(name, password);
    if (!tested)
        return result;
    KnowledgeLock::Attempt attempt = KnowledgeLock::acquire(tested->filePath());
    if (attempt.refused) {
        result.refusal = knowledgeInUseMessage(attempt.holder);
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
    auto held = std::make_shared<Held>(Held{knowledge, std::move(attempt.lock)});
    result.knowledge = std::shared_ptr<cKnowledge>(held, held->knowledge.get());
    return result;
}

} // namespace lexi
