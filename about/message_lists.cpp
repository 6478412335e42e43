/*
 * Each list is a function-local static, created on first use and shared by every caller for the
 * whole run.
 */
#include "about/message_lists.h"

namespace lexi {

QStringList& SystemMessages() {
    static QStringList list;
    return list;
}

QStringList& ErrorMessages() {
    static QStringList list;
    return list;
}

} // namespace lexi
