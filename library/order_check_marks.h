// Order files already seen to order their word files, remembered per user, so that only the
// first process after a library changes reads the whole word file to check its order file.
// A mark names both files as the system knows them (device, inode, size, modification and
// change times) and what was checked (the kind of search text, the entry count). Writing,
// copying or replacing either file gives it a new change time or inode, so a changed pair no
// longer matches its mark and is checked again. Marks live in the user's cache folder
// ("$XDG_CACHE_HOME/lexipet/order-checks", else "~/.cache/lexipet/order-checks"); without one
// nothing is remembered and every process checks.
#pragma once

#include "library/file_stamp.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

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

} // namespace lexi
