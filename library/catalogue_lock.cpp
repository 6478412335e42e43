/*
 * Builds the lock path by appending ".lock" to the catalogue path and gives it to the wrapped
 * FileLock.
 */
#include "library/catalogue_lock.h"

namespace lexi {

QString catalogueLockPath(const QString& cataloguePath) {
    return cataloguePath + QStringLiteral(".lock");
}

CatalogueLock::CatalogueLock(const QString& cataloguePath)
    : lock_(catalogueLockPath(cataloguePath)) {}

} // namespace lexi
