#include "review/review_schema.h"

#include "review/review_store.h"

namespace lexi::review {

namespace {

constexpr const char* kCreate = R"sql(
CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;
CREATE TABLE review_log(
    id INTEGER PRIMARY KEY,
    word INTEGER NOT NULL,
    main INTEGER NOT NULL,
    time INTEGER NOT NULL,
    utc_offset INTEGER NOT NULL,
    day INTEGER NOT NULL,
    grade INTEGER NOT NULL,
    source INTEGER NOT NULL,
    retention REAL NOT NULL,
    state_before INTEGER NOT NULL,
    elapsed_days INTEGER NOT NULL,
    interval_before INTEGER NOT NULL,
    scheduled_days INTEGER NOT NULL,
    first_of_day INTEGER NOT NULL);
CREATE INDEX review_log_day
    ON review_log(day, first_of_day, state_before, interval_before, grade);
CREATE TABLE word_state(
    word INTEGER PRIMARY KEY,
    main INTEGER NOT NULL,
    state INTEGER NOT NULL,
    stability REAL NOT NULL,
    difficulty REAL NOT NULL,
    due INTEGER NOT NULL,
    due_day INTEGER NOT NULL,
    last_review INTEGER NOT NULL,
    last_day INTEGER NOT NULL,
    reps INTEGER NOT NULL,
    lapses INTEGER NOT NULL,
    learning_step INTEGER NOT NULL,
    scheduled_days INTEGER NOT NULL);
CREATE INDEX word_state_due ON word_state(due_day, scheduled_days);
CREATE INDEX word_state_stage ON word_state(state, scheduled_days);
)sql";

// Every column the store reads or writes: a table that lacks one is not ours.
constexpr const char* kColumns[] = {
    "SELECT key, value FROM settings LIMIT 0",
    "SELECT id, word, main, time, utc_offset, day, grade, source, retention, state_before, "
    "elapsed_days, interval_before, scheduled_days, first_of_day FROM review_log LIMIT 0",
    "SELECT word, main, state, stability, difficulty, due, due_day, last_review, last_day, "
    "reps, lapses, learning_step, scheduled_days FROM word_state LIMIT 0",
};

// Masking with 0xff reduces an extended result code to its primary code, so every variant of BUSY
// or LOCKED counts.
bool isBusy(int code) {
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

} // namespace

StoreError storeError(int code, const QString& detail) {
    // The database's own reason is appended only to Failed; the other outcomes show their fixed
    // text.
    const QString reason = detail.isEmpty() ? QString() : QStringLiteral("\n原因:") + detail;
    switch (code & 0xff) {
    // Success codes, ROW and DONE included, give an empty error, so callers can pass a step's
    // result without checking it first.
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return {};
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {StoreStatus::Busy, messages::kBusy};
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
    case SQLITE_SCHEMA:
        return {StoreStatus::Damaged, messages::kDamaged};
    default:
        return {StoreStatus::Failed, messages::kFailed + reason};
    }
}

bool createSchema(const Database& db) {
    if (db.exec(kCreate) != SQLITE_OK)
        return false;
    // The version is written only after every table exists, so a creation that fails part-way does
    // not stamp the current version.
    const QByteArray version = "PRAGMA user_version = " + QByteArray::number(kSchemaVersion);
    return db.exec(version.constData()) == SQLITE_OK;
}

StoreError checkSchema(const Database& db) {
    Statement version(db.get(), "PRAGMA user_version");
    const int stepped = version.valid() ? version.step() : db.lastCode();
    if (stepped != SQLITE_ROW)
        return isBusy(stepped) || isBusy(db.lastCode())
                   ? StoreError{StoreStatus::Busy, messages::kBusy}
                   : StoreError{StoreStatus::Damaged, messages::kDamaged};
    const int64_t v = version.int64(0);
    if (v > kSchemaVersion)
        return {StoreStatus::NewerVersion, messages::kNewerVersion};
    // An older version is not upgraded here: any number but the current one is Damaged.
    if (v != kSchemaVersion)
        return {StoreStatus::Damaged, messages::kDamaged};
    // LIMIT 0 only prepares each probe; preparation fails when a table or column is missing, which
    // counts as Damaged unless a lock was the cause.
    for (const char* sql : kColumns) {
        Statement s(db.get(), sql);
        if (!s.valid())
            return isBusy(db.lastCode()) ? StoreError{StoreStatus::Busy, messages::kBusy}
                                         : StoreError{StoreStatus::Damaged, messages::kDamaged};
    }
    // The small tables read at every opening are checked whole; the log is checked where it
    // is read or written.
    for (const char* sql : {"PRAGMA quick_check(word_state)", "PRAGMA quick_check(settings)"}) {
        Statement check(db.get(), sql);
        const int r = check.valid() ? check.step() : db.lastCode();
        if (r != SQLITE_ROW)
            return isBusy(r) ? StoreError{StoreStatus::Busy, messages::kBusy}
                             : StoreError{StoreStatus::Damaged, messages::kDamaged};
        // quick_check returns the single row ok when it finds nothing wrong; any other first row
        // means damage.
        if (check.text(0) != QLatin1String("ok"))
            return {StoreStatus::Damaged, messages::kDamaged};
    }
    return {};
}

} // namespace lexi::review
