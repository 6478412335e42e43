// SystemMessages and ErrorMessages: two lists of texts collected during the run and shown by the
// message-list window.
#pragma once

#include <QStringList>

namespace lexi {

QStringList& SystemMessages();
QStringList& ErrorMessages();

} // namespace lexi
