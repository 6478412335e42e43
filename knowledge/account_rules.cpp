#include "knowledge/account_rules.h"

#include "knowledge/knowledge.h"
#include "knowledge/knowledge_lock.h"
#include "knowledge/review_files.h"
#include "library/file_utils.h"
#include "library/system_catalogue.h"
#include "library/text_codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lexi {

namespace {

namespace msg = account_messages;

constexpr int kNameBytes = KnowledgeHeader::kUserNameWidth;     // 20, as in the catalogue
constexpr int kPasswordBytes = KnowledgeHeader::kPassWordWidth; // 10
constexpr int kPathBytes = UserRecord::kFileWidth;              // 200

bool hasControl(const QString& text) {
    for (QChar c : text)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

// A name becomes part of a file name inside the Word folder: it must not lead out of it, and it
// must be a file name on every system the knowledge files travel to.
bool nameAllowed(const QString& name) {
    static const QString kForbidden = QStringLiteral("\\/:*?\"<>|");
    for (QChar c : name)
        if (kForbidden.contains(c))
            return false;
    return !hasControl(name) && name != QStringLiteral(".") && !name.contains(QStringLiteral(".."));
}

// Only spaces of any kind (the ideographic space, no-break spaces, tabs, ...): no name at all.
bool blank(const QString& text) {
    for (QChar c : text)
        if (!c.isSpace())
            return false;
    return true;
}

bool catalogueNames(const cUser& catalogue, const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    for (int32_t k = 1; k <= catalogue.UserCount(); ++k) {
        const QString file = catalogue.UserFile(k);
        if (file == path ||
            (!canonical.isEmpty() && QFileInfo(file).canonicalFilePath() == canonical))
            return true;
    }
    return false;
}

AccountResult result(AccountStatus status, const QString& message, AccountResult r) {
    r.status = status;
    r.message = message;
    return r;
}

} // namespace

QString withReason(const QString& message, const QString& reason) {
    return reason.isEmpty() ? message : message + QStringLiteral("\n原因:") + reason;
}

QString trimSpaces(const QString& text) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin);
}

QString newKnowledgeFilePath(const cUser& catalogue, const QString& name) {
    return catalogue.userFolder() + name + QStringLiteral("Library.know");
}

AccountResult checkNewAccount(const cUser& catalogue, const QString& name,
                              const QString& password) {
    AccountResult r;
    r.name = trimSpaces(name);
    const QString pass = trimSpaces(password);
    if (blank(r.name) || pass.isEmpty())
        return result(AccountStatus::InvalidNameOrPassword, msg::kInvalidNameOrPassword, r);
    if (!nameAllowed(r.name))
        return result(AccountStatus::NameNotAllowed, msg::kNameNotAllowed, r);
    if (hasControl(pass))
        return result(AccountStatus::PasswordNotAllowed, msg::kPasswordNotAllowed, r);
    if (!gbkCanHold(r.name) || !gbkCanHold(pass))
        return result(AccountStatus::NotGbk, msg::kNotGbk, r);
    // The fields would cut a longer text, and what was typed could then never log in.
    if (gbkEncode(r.name).size() > kNameBytes)
        return result(AccountStatus::NameTooLong, msg::kNameTooLong, r);
    if (gbkEncode(pass).size() > kPasswordBytes)
        return result(AccountStatus::PasswordTooLong, msg::kPasswordTooLong, r);
    r.knowledgeFile = newKnowledgeFilePath(catalogue, r.name);
    if (!gbkCanHold(r.knowledgeFile) || gbkEncode(r.knowledgeFile).size() > kPathBytes) {
        const bool inProgramFolder = catalogue.userFolder() == catalogue.libraryFolder();
        return result(AccountStatus::PathNotStorable,
                      inProgramFolder ? msg::kPathNotStorable
                                      : msg::kDataPathNotStorable +
                                            QDir::toNativeSeparators(catalogue.userFolder()),
                      r);
    }
    for (int32_t k = 1; k <= catalogue.UserCount(); ++k) {
        const QString taken = catalogue.UserName(k);
        if (taken != r.name && taken.compare(r.name, Qt::CaseInsensitive) == 0)
            return result(AccountStatus::NameCase, msg::kNameDiffersOnlyInCase, r);
    }
    QString folder = catalogue.userFolder();
    folder.chop(1);
    if (isSymLink(r.knowledgeFile) || isSymLink(folder))
        return result(AccountStatus::LinkInTheWay, msg::kLinkInTheWay, r);
    if (pathExists(r.knowledgeFile) && (catalogueNames(catalogue, r.knowledgeFile) ||
                                        !cKnowledge::isUnusedNewFile(r.knowledgeFile)))
        return result(AccountStatus::NameExists, msg::kNameExists, r);
    return result(AccountStatus::Added, QString(), r);
}

AccountResult checkNewPassword(const QString& password) {
    const QString pass = trimSpaces(password);
    if (pass.isEmpty())
        return result(AccountStatus::InvalidNameOrPassword, msg::kInvalidNameOrPassword, {});
    if (hasControl(pass))
        return result(AccountStatus::PasswordNotAllowed, msg::kPasswordNotAllowed, {});
    if (!gbkCanHold(pass))
        return result(AccountStatus::NotGbk, msg::kNotGbk, {});
    if (gbkEncode(pass).size() > kPasswordBytes)
        return result(AccountStatus::PasswordTooLong, msg::kPasswordTooLong, {});
    return result(AccountStatus::Added, QString(), {});
}

AccountResult addUserAccount(cUser& catalogue, const QString& name, const QString& password) {
    AccountResult r = checkNewAccount(catalogue, name, password);
    if (!r.ok())
        return r;
    // A leftover file may be open elsewhere: it is looked at again, and written, only under its
    // lock.
    // A lock that cannot be made where nothing is, over no file at all, guards nothing: the
    // creation then fails with its own reason, or makes a file nobody else can have open. A
    // lock file that is there but cannot be had (a second name) refuses the add.
    const KnowledgeLock::Attempt lock = KnowledgeLock::acquire(r.knowledgeFile);
    if (!lock.lock &&
        (lock.outcome != FileLock::Outcome::Unavailable || pathExists(r.knowledgeFile) ||
         isSymLink(r.knowledgeFile) || pathExists(lock.lockFile) || isSymLink(lock.lockFile)))
        return result(AccountStatus::LockRefused, knowledgeLockRefusal(lock), r);
    if (lock.sharedHere && pathExists(r.knowledgeFile))
        return result(AccountStatus::LockRefused,
                      knowledgeInUseMessage(lockingProgramName(), lock.lockFile), r);
    r = checkNewAccount(catalogue, name, password);
    if (!r.ok())
        return r;
    // A review database left beside a knowledge file that is gone or was never used belongs
    // to a deleted account, like the leftover file itself: the new account starts without it.
    if (QString reason; !removeReviewDatabase(r.knowledgeFile, &reason))
        return result(AccountStatus::CreateFailed, withReason(msg::kCreateFailed, reason), r);
    cKnowledge knowledge;
    // A failed save leaves no file behind: it writes a temporary file and renames it.
    if (!knowledge.CreateUserKnowldege(r.knowledgeFile, r.name, trimSpaces(password)))
        return result(AccountStatus::CreateFailed, msg::kCreateFailed, r);
    // Reached only when the file is new or an unused leftover: removing it on failure below
    // loses nothing a user added.
    const int32_t record = catalogue.AddUserCountFile(r.name, r.knowledgeFile,
                                                      QStringLiteral("ABC"), QStringLiteral("DEF"));
    if (record <= 0) {
        // Left behind, the file would block this name for good.
        QFile::remove(r.knowledgeFile);
        return record == 0 ? result(AccountStatus::AccountExists, msg::kAccountExists, r)
                           : result(AccountStatus::AddFailed, msg::kAddFailed, r);
    }
    if (!catalogue.Save()) {
        catalogue.DeleteUserRecord(record);
        QFile::remove(r.knowledgeFile);
        return result(AccountStatus::CatalogueNotSaved,
                      withReason(msg::kCatalogueNotSaved, catalogue.lastError()), r);
    }
    r.record = record;
    return result(AccountStatus::Added, msg::kAdded, r);
}

AccountDeletion deleteUserAccount(cUser& catalogue, int32_t record) {
    AccountDeletion d;
    const QString file = catalogue.UserFile(record);
    std::shared_ptr<KnowledgeLock> held;
    // A record whose file the delete leaves alone needs no lock.
    if (catalogue.mayDeleteKnowledgeFile(file)) {
        KnowledgeLock::Attempt attempt = KnowledgeLock::acquire(file);
        if (attempt.sharedHere) {
            d.refusal = msg::kDeleteLoggedIn;
            return d;
        }
        if (!attempt.lock) {
            d.refusal = knowledgeLockRefusal(attempt);
            return d;
        }
        held = std::move(attempt.lock);
    }
    const bool removeFile = catalogue.mayDeleteKnowledgeFile(file);
    const cUser before = catalogue;
    if (!catalogue.RemoveUserRecord(record))
        return d;
    if (!catalogue.Save()) {
        const QString reason = catalogue.lastError();
        catalogue = before;
        d.refusal = withReason(msg::kDeleteNotSaved, reason);
        return d;
    }
    if (removeFile) {
        // The account's review database goes with it (under the same lock).
        removeReviewDatabase(file);
        QFile::remove(file);
    }
    d.deleted = true;
    return d;
}

} // namespace lexi
