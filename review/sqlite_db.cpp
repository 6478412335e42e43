/*
 * Out-of-line members of the SQLite wrappers: preparing statements, binding and reading text, and
 * one-value queries.
 */
#include "review/sqlite_db.h"

namespace lexi::review {

Statement::Statement(sqlite3* db, const char* sql, bool keep) {
    // On failure the statement is finalized and left null, so valid() reports it and the
    // destructor has nothing to release.
    if (sqlite3_prepare_v3(db, sql, -1, keep ? SQLITE_PREPARE_PERSISTENT : 0, &stmt_, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

Statement& Statement::bind(int i, const QString& v) {
    const QByteArray utf8 = v.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is destroyed when
    // this returns.
    sqlite3_bind_text(stmt_, i, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    return *this;
}

QString Statement::text(int i) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(stmt_, i)) : QString();
}

int64_t Database::scalar(const char* sql, int64_t fallback) const {
    Statement s(db_, sql);
    if (!s.valid() || s.step() != SQLITE_ROW)
        return fallback;
    return s.int64(0);
}

} // namespace lexi::review
