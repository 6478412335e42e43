// Order files already seen to order their word files, remembered per user, so that only the
// first process after a library changes reads the whole word file to check its order file.
// A mark names both files as the system knows them (device, inode, size, modification and
// change times) and what was checked (the kind of search text, the entry count). Writing,
// copying or replacing either file gives it a new change time or inode, so a changed pair no
// longer matches its mark and is checked again. That holds only where the kernel keeps the
// change time (changeTimeKept), and only for a marks file nobody else can write: elsewhere
// marks are neither trusted nor made, and every process checks. Marks live in the user's cache
// folder ("$XDG_CACHE_HOME/lexipet/order-checks", else "~/.cache/lexipet/order-checks"),
// owner-only; without one nothing is remembered and every process checks.
#pragma once

#include "library/file_stamp.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

namespace lexi {

struct OrderCheckMark {
    QByteArray kind; // which search text the order sorts, one word without spaces
    int64_t entries = 0;
    FileIdentity words, order;
    bool operator==(const OrderCheckMark&) const = default;
};

// The marks file of this user, or empty when there is no cache folder to keep it in.
QString orderCheckMarksPath();

// Whether the mark was remembered in the marks file.
bool hasOrderCheckMark(const QString& marksPath, const OrderCheckMark& mark);

// Remembers a pair whose check began at checkStartNs (the system clock). A file changed shortly
// before the check began is not remembered: a write in the same tick of the file system's clock
// could leave its change time as it was. False when not remembered.
bool addOrderCheckMark(const QString& marksPath, const OrderCheckMark& mark, int64_t checkStartNs);

// How long a file must have been left alone before its check is remembered (3 s; tests lower it).
void setOrderCheckSettleNs(int64_t ns);

// Whether the kernel itself keeps the change time of every file on a file system of this type
// (statfs f_type): set on every write, never set back by a program. The local POSIX file
// systems do (ext2/3/4, XFS, Btrfs, F2FS, tmpfs, ZFS, bcachefs, ...; an overlay keeps its
// layers'), and read-only images cannot change at all (SquashFS, EROFS, ISO 9660). FAT,
// exFAT, NTFS, FUSE, network and shared folders are not trusted: there the change time follows
// the modification time a program can set back, or comes from elsewhere.
bool changeTimeKept(int64_t fileSystemType);
// The type of the file system the open file lies on, -1 when it cannot be had.
int64_t fileSystemTypeOf(int fd);
// Whether a mark can speak for the open file: changeTimeKept of its file system.
bool stampsKeptFor(int fd);
// Tests answer for fileSystemTypeOf (an empty function: the kernel's answer again).
void setFileSystemTypeProbe(std::function<int64_t(int fd)> probe);

} // namespace lexi
