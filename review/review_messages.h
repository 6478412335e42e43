// What the review store tells the learner when it cannot do what was asked: one text per
// outcome, in Chinese, for the windows to show as they are. Failures come back by value
// (StoreError); nothing here shows a box.
#pragma once

#include <QString>

namespace lexi::review {

enum class StoreStatus {
    Ok,
    Missing,        // no review database: review was never switched on for the account
    Linked,         // a symbolic link or a file with other hard links: never opened
    NotAFile,       // a folder or another non-regular file where the database should be
    Damaged,        // not an SQLite file, truncated, or not the tables of a review database
    NewerVersion,   // written by a newer program
    Busy,           // another program holds the database longer than the wait allows
    Failed,         // the system refused a read or write (the reason follows)
    InvalidSetting, // a setting out of its range
    InvalidWord,    // a word number or grade that cannot be recorded
};

struct StoreError {
    StoreStatus status = StoreStatus::Ok;
    QString message; // empty when status is Ok

    bool ok() const { return status == StoreStatus::Ok; }
};

namespace messages {
inline const QString kMissing = QStringLiteral("本帐户还没有打开间隔复习.");
inline const QString kLinked = QStringLiteral(
    "复习记录文件是一个符号链接或有多个硬链接,为安全起见不经链接打开,本帐户的间隔复习已关闭.");
inline const QString kNotAFile =
    QStringLiteral("复习记录文件不是一个普通文件,无法打开,本帐户的间隔复习已关闭.");
inline const QString kDamaged =
    QStringLiteral("复习记录文件已损坏,无法读取,本帐户的间隔复习已关闭.知识库和其他文件没有改动.");
inline const QString kNewerVersion =
    QStringLiteral("复习记录文件是由更新版本的程序写入的,本程序无法使用,本帐户的间隔复习已关闭.");
inline const QString kBusy =
    QStringLiteral("复习记录文件正被其他程序使用,这次操作没有完成(没有记录),请稍后再试.");
inline const QString kFailed = QStringLiteral("读写复习记录文件失败,这次操作没有完成.");
inline const QString kCannotCreate = QStringLiteral("不能建立复习记录文件.");
inline const QString kRetentionRange = QStringLiteral("期望记住率必须在0.70到0.97之间,请重新输入!");
inline const QString kDailyNewRange = QStringLiteral("每天新词数必须在0到999之间,请重新输入!");
inline const QString kDailyCapRange = QStringLiteral("每天复习上限必须在1到9999之间,请重新输入!");
inline const QString kInvalidWord = QStringLiteral("无效的单词或评分,没有记录.");
} // namespace messages

} // namespace lexi::review
