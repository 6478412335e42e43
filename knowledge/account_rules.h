// Adding a user account: the checks on a new name and password, and the add itself (knowledge
// file, then catalogue record). The study window and lexitool use the same code, so a name that
// one refuses the other refuses too.
#pragma once

#include <QString>
#include <cstdint>

class cUser;

namespace lexi {

// What the add flow tells the user, one text per outcome; a failed write adds its reason on a
// second line ("原因:磁盘空间不足").
namespace account_messages {
inline const QString kInvalidNameOrPassword = QStringLiteral("非法的密码或是用户名,请重新输入!");
inline const QString kNameNotAllowed =
    QStringLiteral("用户名不能是“.”,不能含有路径分隔符、“..”、控制字符或文件名中不允许的字符"
                   "(\\ / : * ? \" < > |),请重新输入!");
inline const QString kPasswordNotAllowed = QStringLiteral("密码不能含有控制字符,请重新输入!");
inline const QString kNotGbk = QStringLiteral("用户名或密码含有不能保存的字符,请重新输入!");
inline const QString kNameTooLong =
    QStringLiteral("用户名太长:最多20个字节(10个汉字或20个英文字母),请重新输入!");
inline const QString kPasswordTooLong =
    QStringLiteral("密码太长:最多10个字节(5个汉字或10个英文字母),请重新输入!");
inline const QString kPathNotStorable = QStringLiteral(
    "程序所在文件夹的路径太长或含有不能保存的字符,新用户的知识库路径无法保存到系统库中!");
// The same when the account's files live in its data folder, not in the program's folder.
inline const QString kDataPathNotStorable = QStringLiteral(
    "用户数据文件夹的路径太长或含有不能保存的字符,新用户的知识库路径无法保存到系统库中!\n");
inline const QString kNameExists = QStringLiteral("已经存在,请重新选择名称.");
// Names that differ only in letter case name one knowledge file on a stick's file system (FAT,
// exFAT), so they are one name everywhere.
inline const QString kNameDiffersOnlyInCase =
    QStringLiteral("已经有一个只是字母大小写不同的用户名,请重新选择名称.");
inline const QString kLinkInTheWay =
    QStringLiteral("新用户的知识库文件或Word文件夹是一个符号链接,为安全起见不经链接写入用户文件."
                   "请删除该链接或选择其他名称!");
inline const QString kCreateFailed = QStringLiteral("不能建立新用户的知识库文件!");
inline const QString kAddFailed = QStringLiteral("增加新的帐户失败!");
inline const QString kAccountExists = QStringLiteral("输入的用户名或是文件已经存在,请重新选择!");
inline const QString kCatalogueNotSaved = QStringLiteral("保存系统库失败,新用户没有增加!");
inline const QString kDeleteNotSaved = QStringLiteral("保存系统库失败,用户没有删除!");
inline const QString kDeleteLoggedIn =
    QStringLiteral("这个用户正在本程序中使用,不能删除!请先登录其他用户,然后再删除.");
inline const QString kAdded =
    QStringLiteral("用户增加完毕,要使用新增的用户,请输入用户的名称和密码,进行登录!");
} // namespace account_messages

enum class AccountStatus {
    Added,
    InvalidNameOrPassword, // empty after trimming
    NameNotAllowed,
    PasswordNotAllowed,
    NotGbk,
    NameTooLong,
    PasswordTooLong,
    PathNotStorable,
    NameExists,   // the knowledge file is there already
    NameCase,     // a user whose name differs only in letter case is there already
    LinkInTheWay, // a symbolic link where the knowledge file or the Word folder should be
    CreateFailed,
    AddFailed,     // the catalogue refused: an empty field or a missing file
    AccountExists, // the catalogue holds a matching record
    CatalogueNotSaved,
    LockRefused, // the knowledge file's lock is held, not a regular file, or cannot be made
};

struct AccountResult {
    AccountStatus status = AccountStatus::InvalidNameOrPassword;
    QString message;       // the text for the user (account_messages)
    QString name;          // trimmed
    QString knowledgeFile; // the new account's file path
    int32_t record = 0;    // catalogue record number when added

    bool ok() const { return status == AccountStatus::Added; }
};

// The outcome's text followed by the reason of a failed write.
QString withReason(const QString& message, const QString& reason);
// Spaces at both ends removed (and nothing else), as the dialog trims what was typed.
QString trimSpaces(const QString& text);
// The knowledge file of a new account: the catalogue's library folder + name + "Library.know".
QString newKnowledgeFilePath(const cUser& catalogue, const QString& name);
// Every check that needs no file written; status Added means "may be added". An existing
// knowledge file under the new name blocks it unless no catalogue record names that file and
// it holds nothing a user added (an add interrupted before the catalogue was saved): the add
// then writes over it.
AccountResult checkNewAccount(const cUser& catalogue, const QString& name, const QString& password);
// The rules a new account's password passes (after trimming): not empty, no control characters,
// text GBK can hold, at most 10 GBK bytes. For a password change; status Added means "may be
// used".
AccountResult checkNewPassword(const QString& password);
// Checks, writes the knowledge file, adds the catalogue record (key "ABC", version "DEF") and
// saves the catalogue. Whatever fails leaves no new file and no new record behind. The new
// file's lock is held throughout: a leftover file another program has open is never written
// over.
AccountResult addUserAccount(cUser& catalogue, const QString& name, const QString& password);

struct AccountDeletion {
    bool deleted = false;
    // Set when nothing was deleted for a reason the user is told: the knowledge file's lock was
    // not had, or the catalogue could not be saved (kDeleteNotSaved with the reason).
    QString refusal;
};
// Deletes record (1..count) and its knowledge file while holding the file's lock, so no program
// has the file open and none can save it back. Refused while another program holds it, or while
// this program has it open (the current user: its next save would bring the file back). The
// catalogue is saved without the record before the file goes: when that save fails, the record
// is put back and the file stays, so an account is never left in the catalogue without its file.
AccountDeletion deleteUserAccount(cUser& catalogue, int32_t record);

} // namespace lexi
