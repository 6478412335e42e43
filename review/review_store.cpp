/*
 * Implements the ReviewStore: finding, creating and opening an account's review database, and
 * reading and writing its settings, grades and schedules. enable() either builds a new database at
 * a temporary name and publishes it, or opens the existing one and seeds its unscheduled familiar
 * words; both paths end in a store that open() produced. open() checks the files, the schema and
 * the file length, sets WAL with FULL sync, loads the settings and prepares the three statements
 * that recordGrade reuses. Every write runs in a BEGIN IMMEDIATE transaction that is rolled back
 * on any failed step. fsrs_ follows the stored retention: loadSettings rebuilds it, and so does
 * writeSettings when the retention changes.
 */
#include "review/review_store.h"

#include "knowledge/knowledge.h"
#include "knowledge/review_files.h"
#include "library/file_utils.h"
#include "review/review_rows.h"
#include "review/review_schema.h"
#include "review/seeding.h"
#include "review/store_files.h"

#include <QFile>
#include <cmath>
#include <sys/stat.h>
#include <unordered_set>

namespace lexi::review {

namespace {

// Shared by recordGrade and wordState through selectState_; each caller resets it after use so
// that it keeps no read open.
constexpr const char* kSelectState =
    "SELECT " LEXI_STATE_COLUMNS " FROM word_state WHERE word = ?1";
// The thirteen placeholders are filled by bindLog in this column order, both for grades and for
// seeds.
constexpr const char* kInsertLog =
    "INSERT INTO review_log(word, main, time, utc_offset, day, grade, source, retention, "
    "state_before, elapsed_days, interval_before, scheduled_days, first_of_day) "
    "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)";
// The word's whole row is replaced, so a word's first grade and its later grades use the same
// statement.
constexpr const char* kUpsertState = "INSERT OR REPLACE INTO word_state(" LEXI_STATE_COLUMNS
                                     ") VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, "
                                     "?12, ?13)";

// Used by writeSettings to decide whether the scheduler must be rebuilt: 0.9 and 0.9 + 1e-12 count
// as the same retention.
bool sameRetention(double a, double b) {
    return std::abs(a - b) < 1e-9;
}

// The 1e-9 slack lets a retention lying exactly on a bound pass despite rounding. The negated form
// also rejects NaN, because every comparison with NaN is false. These bounds match the fallbacks
// in loadSettings.
StoreError checkSettings(const ReviewSettings& s) {
    if (!(s.desiredRetention >= kMinimumRetention - 1e-9 &&
          s.desiredRetention <= kMaximumRetention + 1e-9))
        return {StoreStatus::InvalidSetting, messages::kRetentionRange};
    if (s.dailyNew < 0 || s.dailyNew > 999)
        return {StoreStatus::InvalidSetting, messages::kDailyNewRange};
    if (s.dailyReviewCap < 1 || s.dailyReviewCap > 9999)
        return {StoreStatus::InvalidSetting, messages::kDailyCapRange};
    return {};
}

// Every parameter except the retention keeps its FsrsParameters default.
FsrsParameters parametersFor(double retention) {
    FsrsParameters p;
    p.desiredRetention = retention;
    return p;
}

// Opens a database file that is already known to be a plain file of ours to open.
sqlite3* openConnection(const QString& path, int32_t busyTimeoutMs, int* code) {
    // Without SQLITE_OPEN_CREATE a missing file fails to open instead of being made.
    // SQLITE_OPEN_NOFOLLOW refuses a path that is a symbolic link.
    sqlite3* raw = nullptr;
    *code = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
    // SQLite can return a handle even when the open fails, so it is configured only when one
    // exists. Extended codes let storeError see the precise reason.
    if (raw) {
        sqlite3_extended_result_codes(raw, 1);
        sqlite3_busy_timeout(raw, busyTimeoutMs);
    }
    return raw;
}

// A file cut short (a copy stopped halfway, a disk that filled) holds fewer pages than its
// header counts. Only told while the WAL holds nothing: pages in the WAL may lie past the
// file's end by right.
bool cutShort(const Database& db, const QString& path) {
    if (fileLength(path + QStringLiteral("-wal")) > 0)
        return false;
    const int64_t pages = db.scalar("PRAGMA page_count", 0);
    const int64_t pageSize = db.scalar("PRAGMA page_size", 0);
    return fileLength(path) < pages * pageSize;
}

bool writeSettingsRows(const Database& db, const ReviewSettings& s) {
    // All five keys are rewritten on every call, so a row that is missing from the table is
    // written again.
    Statement put(db.get(), "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)");
    if (!put.valid())
        return false;
    // A generic lambda, because the enabled flag, daily_new and daily_cap bind as integers and the
    // retention as a double. The && chain stops at the first failed step and leaves the rollback
    // to the caller.
    const auto number = [&](const char* key, auto value) {
        return put.reset().bind(1, QString::fromLatin1(key)).bind(2, value).step() == SQLITE_DONE;
    };
    return number("enabled", int32_t{s.enabled ? 1 : 0}) &&
           number("retention", s.desiredRetention) && number("daily_new", s.dailyNew) &&
           number("daily_cap", s.dailyReviewCap) &&
           put.reset().bind(1, QStringLiteral("book")).bind(2, s.book).step() == SQLITE_DONE;
}

// Enters the plan's words as known at `now`: their log lines and schedules. Inside the
// caller's transaction.
bool writeSeeds(const Database& db, const Fsrs& fsrs, const std::vector<SeededWord>& plan,
                const ReviewClock& clock) {
    // Returns before preparing anything, so an enable with nothing to seed adds no statements.
    if (plan.empty())
        return true;
    Statement log(db.get(), kInsertLog);
    Statement state(db.get(), kUpsertState);
    if (!log.valid() || !state.valid())
        return false;
    // One instant for the whole plan: every seed shares the same time, UTC offset and learner day.
    const int64_t now = clock.now();
    const int32_t offset = clock.utcOffset(now);
    const int32_t day = learnerDay(now, offset);
    for (const SeededWord& s : plan) {
        LogEntry e;
        e.word = s.word;
        e.time = now;
        e.utcOffset = offset;
        e.day = day;
        // Grade 0 marks a seed, which currentRun does not count as study.
        e.grade = 0;
        e.source = Source::Seed;
        e.retention = fsrs.parameters().desiredRetention;
        // The interval comes from the seeding plan, which spreads the due days. It is the only
        // schedule input besides the retention.
        e.scheduledDays = s.days;
        bindLog(log.reset(), e);
        if (log.step() != SQLITE_DONE)
            return false;
        // With no earlier state, applyLogEntry derives the schedule from this one log line, just
        // as a replay of the log would.
        bindState(state.reset(), applyLogEntry(fsrs, nullptr, e));
        if (state.step() != SQLITE_DONE)
            return false;
    }
    return true;
}

// A new database at a temporary name: tables, settings and seeds in one transaction, then
// closed (which folds its WAL into it). False with the SQLite reason.
bool buildNewDatabase(const QString& temporary, const ReviewSettings& settings,
                      const std::vector<FamiliarWord>& familiar, const ReviewClock& clock,
                      QString* reason) {
    int code = SQLITE_OK;
    // A busy timeout of 0 makes any lock on the temporary file fail at once instead of waiting.
    Database db(openConnection(temporary, 0, &code));
    const auto failed = [&] {
        // The connection's message is taken when there is a connection; otherwise the text of the
        // open's result code is used.
        if (reason)
            *reason = db.get() ? db.lastError() : QString::fromUtf8(sqlite3_errstr(code));
        return false;
    };
    if (code != SQLITE_OK)
        return failed();
    // WAL and FULL sync are set before the first write, so the new file is in WAL from the start.
    if (db.exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL") != SQLITE_OK ||
        db.exec("BEGIN IMMEDIATE") != SQLITE_OK)
        return failed();
    const Fsrs fsrs(parametersFor(settings.desiredRetention));
    // failed() records the reason before ROLLBACK runs, so the rollback's own result cannot
    // replace the error that caused it.
    if (!createSchema(db) || !writeSettingsRows(db, settings) ||
        !writeSeeds(db, fsrs, seedingPlan(familiar), clock) || db.exec("COMMIT") != SQLITE_OK) {
        failed();
        db.exec("ROLLBACK");
        return false;
    }
    return true;
}

} // namespace

// fsrs_ starts at the default retention. open() replaces it through loadSettings before the store
// is handed out.
ReviewStore::ReviewStore(Database db, QString path, std::shared_ptr<const ReviewClock> clock)
    : db_(std::move(db)), path_(std::move(path)), clock_(std::move(clock)),
      fsrs_(parametersFor(kDefaultRetention)) {}

ReviewStore::~ReviewStore() = default;

QString ReviewStore::databasePath(const QString& knowledgeFile) {
    return reviewDatabasePath(knowledgeFile);
}

bool ReviewStore::exists(const QString& knowledgeFile) {
    struct stat st {};
    // lstat does not follow a link, so a link or any other entry at the path counts as existing.
    return ::lstat(QFile::encodeName(databasePath(knowledgeFile)).constData(), &st) == 0;
}

ReviewStore::Opened ReviewStore::open(const QString& knowledgeFile,
                                      std::shared_ptr<const ReviewClock> clock,
                                      StoreOptions options) {
    const QString path = databasePath(knowledgeFile);
    // Any problem with the files stops the open before SQLite touches the path.
    if (StoreError e = checkStoreFiles(path); !e.ok())
        return {nullptr, e};
    int code = SQLITE_OK;
    Database db(openConnection(path, options.busyTimeoutMs, &code));
    if (code != SQLITE_OK)
        return {nullptr, storeError(code, db.get() ? db.lastError() : QString())};
    if (StoreError e = checkSchema(db); !e.ok())
        return {nullptr, e};
    if (cutShort(db, path))
        return {nullptr, {StoreStatus::Damaged, messages::kDamaged}};
    // Ours, so WAL may be (re)set: a copy that lost it gets it back before the first grade.
    {
        Statement mode(db.get(), "PRAGMA journal_mode = WAL");
        // Setting journal_mode returns a row holding the resulting mode, so success is SQLITE_ROW,
        // not SQLITE_DONE.
        const int r = mode.valid() ? mode.step() : db.lastCode();
        if (r != SQLITE_ROW)
            return {nullptr, storeError(r, db.lastError())};
    }
    if (db.exec("PRAGMA synchronous = FULL") != SQLITE_OK)
        return {nullptr, storeError(db.lastCode(), db.lastError())};
    // Uses new directly because the constructor is private. Each early return below destroys the
    // store.
    std::unique_ptr<ReviewStore> store(new ReviewStore(std::move(db), path, std::move(clock)));
    // The settings are loaded before the statements are prepared, so fsrs_ holds the stored
    // retention before any grade can be recorded.
    if (StoreError e = store->loadSettings(); !e.ok())
        return {nullptr, e};
    store->selectState_ = Statement(store->db_.get(), kSelectState, true);
    store->insertLog_ = Statement(store->db_.get(), kInsertLog, true);
    store->upsertState_ = Statement(store->db_.get(), kUpsertState, true);
    if (!store->selectState_.valid() || !store->insertLog_.valid() || !store->upsertState_.valid())
        return {nullptr, store->sqlError()};
    return {std::move(store), {}};
}

ReviewStore::Opened ReviewStore::enable(const QString& knowledgeFile,
                                        const std::vector<FamiliarWord>& familiar,
                                        std::shared_ptr<const ReviewClock> clock,
                                        const ReviewSettings& settings, StoreOptions options) {
    ReviewSettings initial = settings;
    // The enabled flag is forced on before the range check, so the caller's value of it is
    // ignored.
    initial.enabled = true;
    if (StoreError e = checkSettings(initial); !e.ok())
        return {nullptr, e};
    const QString path = databasePath(knowledgeFile);
    StoreError found = checkStoreFiles(path);
    if (found.status == StoreStatus::Missing) {
        // Temporaries left by an earlier failed attempt are cleared before a new one is made.
        removeLeftoverTemporaries(path);
        QString reason;
        const QString temporary = createTemporaryDatabase(path, &reason);
        if (temporary.isEmpty())
            return {nullptr,
                    {StoreStatus::Failed,
                     messages::kCannotCreate + QStringLiteral("\n原因:") + reason}};
        // publishDatabase runs only after a successful build. The temporary is removed whatever
        // the outcome.
        const bool built = buildNewDatabase(temporary, initial, familiar, *clock, &reason) &&
                           publishDatabase(temporary, path, &reason);
        removeTemporaryDatabase(temporary);
        // Another program may have made it first; then that one is opened below.
        if (!built && !exists(knowledgeFile))
            return {nullptr,
                    {StoreStatus::Failed,
                     messages::kCannotCreate + QStringLiteral("\n原因:") + reason}};
        // The file just published goes through the same checks as any existing database.
        return open(knowledgeFile, std::move(clock), options);
    }
    // Any status other than Ok or Missing (Damaged, NewerVersion, Busy and so on) returns with the
    // file unwritten.
    if (!found.ok())
        return {nullptr, found};
    Opened opened = open(knowledgeFile, std::move(clock), options);
    if (!opened.store)
        return opened;
    ReviewStore& store = *opened.store;
    // The lookups and the seeding share one write transaction, so no grade from another program
    // can fall between the check and the seed.
    if (store.db_.exec("BEGIN IMMEDIATE") != SQLITE_OK)
        return {nullptr, store.sqlError()};
    ReviewSettings on = store.settings_;
    on.enabled = true;
    std::vector<FamiliarWord> unscheduled;
    for (const FamiliarWord& f : familiar) {
        StoreError e;
        // Words with a count of 0 are skipped without a lookup. wordState leaves e Ok both when
        // the word is found and when it is absent.
        const bool scheduled = f.count > 0 && store.wordState(f.word, &e).has_value();
        if (!e.ok()) {
            store.db_.exec("ROLLBACK");
            return {nullptr, e};
        }
        if (f.count > 0 && !scheduled)
            unscheduled.push_back(f);
    }
    // An existing database keeps its stored settings and scheduler; of the `settings` argument
    // only the enabled flag takes effect here.
    if (!writeSettingsRows(store.db_, on) ||
        !writeSeeds(store.db_, store.fsrs_, seedingPlan(unscheduled), store.clock()) ||
        store.db_.exec("COMMIT") != SQLITE_OK) {
        // The error is read before ROLLBACK, which would otherwise overwrite the connection's last
        // error.
        const StoreError e = store.sqlError();
        store.db_.exec("ROLLBACK");
        return {nullptr, e};
    }
    // The cached settings change only after the commit succeeds.
    store.settings_ = on;
    return opened;
}

StoreError ReviewStore::sqlError() const {
    return storeError(db_.lastCode(), db_.lastError());
}

StoreError ReviewStore::loadSettings() {
    Statement s(db_.get(), "SELECT key, value FROM settings");
    if (!s.valid())
        return sqlError();
    ReviewSettings loaded;
    int r = SQLITE_ROW;
    // Unknown keys are ignored. Keys that are absent keep the ReviewSettings defaults.
    while ((r = s.step()) == SQLITE_ROW) {
        const QString key = s.text(0);
        if (key == QLatin1String("enabled"))
            loaded.enabled = s.int64(1) != 0;
        else if (key == QLatin1String("retention"))
            loaded.desiredRetention = s.real(1);
        else if (key == QLatin1String("daily_new"))
            loaded.dailyNew = s.int32(1);
        else if (key == QLatin1String("daily_cap"))
            loaded.dailyReviewCap = s.int32(1);
        else if (key == QLatin1String("book"))
            loaded.book = s.text(1);
    }
    if (r != SQLITE_DONE)
        return sqlError();
    // A value no store writes (an edited file) falls back to its default.
    const ReviewSettings defaults;
    // isfinite catches NaN and infinity. Example: a stored retention of 1.5 lies above the maximum
    // and becomes the default.
    if (!std::isfinite(loaded.desiredRetention) ||
        loaded.desiredRetention < kMinimumRetention - 1e-9 ||
        loaded.desiredRetention > kMaximumRetention + 1e-9)
        loaded.desiredRetention = defaults.desiredRetention;
    if (loaded.dailyNew < 0 || loaded.dailyNew > 999)
        loaded.dailyNew = defaults.dailyNew;
    if (loaded.dailyReviewCap < 1 || loaded.dailyReviewCap > 9999)
        loaded.dailyReviewCap = defaults.dailyReviewCap;
    settings_ = loaded;
    // The scheduler is built from the corrected retention, never from the raw value.
    fsrs_ = Fsrs(parametersFor(loaded.desiredRetention));
    return {};
}

StoreError ReviewStore::writeSettings(const ReviewSettings& settings) {
    if (db_.exec("BEGIN IMMEDIATE") != SQLITE_OK)
        return sqlError();
    if (!writeSettingsRows(db_, settings) || db_.exec("COMMIT") != SQLITE_OK) {
        const StoreError e = sqlError();
        db_.exec("ROLLBACK");
        return e;
    }
    // The rebuild happens only when the retention changed, so toggling the enabled flag or
    // changing the daily numbers keeps the scheduler.
    if (!sameRetention(settings.desiredRetention, settings_.desiredRetention))
        fsrs_ = Fsrs(parametersFor(settings.desiredRetention));
    settings_ = settings;
    return {};
}

StoreError ReviewStore::setSettings(const ReviewSettings& settings) {
    if (StoreError e = checkSettings(settings); !e.ok())
        return e;
    return writeSettings(settings);
}

// Skips checkSettings, because settings_ holds values that loadSettings or setSettings already
// kept in range.
StoreError ReviewStore::setEnabled(bool enabled) {
    ReviewSettings s = settings_;
    s.enabled = enabled;
    return writeSettings(s);
}

GradeResult ReviewStore::recordGrade(int32_t word, int32_t main, Grade grade, Source source) {
    GradeResult result;
    // Seed is reserved for seeding, and any source value outside 0..3 is rejected along with bad
    // words and grades.
    if (word <= 0 || main < 0 || !validGrade(static_cast<int32_t>(grade)) ||
        source == Source::Seed || static_cast<int32_t>(source) < 0 ||
        static_cast<int32_t>(source) > 3) {
        result.error = {StoreStatus::InvalidWord, messages::kInvalidWord};
        return result;
    }
    // The time is read before BEGIN IMMEDIATE, so waiting on another program's lock does not move
    // the grade's time.
    const int64_t now = clock_->now();
    const int32_t offset = clock_->utcOffset(now);
    if (db_.exec("BEGIN IMMEDIATE") != SQLITE_OK) {
        result.error = sqlError();
        return result;
    }
    // All three prepared statements are reset so that none holds a pending step when ROLLBACK
    // runs.
    const auto abandon = [&](StoreError e) {
        selectState_.reset();
        insertLog_.reset();
        upsertState_.reset();
        db_.exec("ROLLBACK");
        result.error = e;
        return result;
    };
    WordState before;
    // SQLITE_ROW means the word has a schedule, SQLITE_DONE means it was never graded, and
    // anything else is an error.
    const int found = selectState_.reset().bind(1, word).step();
    if (found == SQLITE_ROW && !readState(selectState_, before))
        return abandon({StoreStatus::Damaged, messages::kDamaged});
    if (found != SQLITE_ROW && found != SQLITE_DONE)
        return abandon(sqlError());
    // Reset before the writes so that the read does not stay open during them.
    selectState_.reset();
    const bool scheduled = found == SQLITE_ROW;

    LogEntry e;
    e.word = word;
    e.main = main;
    e.time = now;
    e.utcOffset = offset;
    e.day = learnerDay(now, offset);
    e.grade = static_cast<int32_t>(grade);
    e.source = source;
    e.retention = fsrs_.parameters().desiredRetention;
    e.stateBefore = scheduled ? before.card.state : CardState::New;
    // Clamped at 0 when the clock went back. Example: lastDay 105 and today 103 give 0, not -2.
    e.elapsedDays = scheduled ? std::max(0, e.day - before.lastDay) : 0;
    e.intervalBefore = scheduled ? before.card.scheduledDays : 0;
    // Example: lastDay 100 with today 100 gives false; a word with no schedule is always first of
    // its day.
    e.firstOfDay = !scheduled || before.lastDay != e.day;
    const WordState after = applyLogEntry(fsrs_, scheduled ? &before : nullptr, e);
    // The log keeps the interval given, read from the state after the grade.
    e.scheduledDays = after.card.scheduledDays;

    bindLog(insertLog_.reset(), e);
    if (insertLog_.step() != SQLITE_DONE)
        return abandon(sqlError());
    // Read straight after the insert, before any other statement on this connection can change it.
    const int64_t id = sqlite3_last_insert_rowid(db_.get());
    insertLog_.reset();
    bindState(upsertState_.reset(), after);
    if (upsertState_.step() != SQLITE_DONE)
        return abandon(sqlError());
    upsertState_.reset();
    if (db_.exec("COMMIT") != SQLITE_OK)
        return abandon(sqlError());
    result.state = after;
    result.logId = id;
    return result;
}

std::optional<WordState> ReviewStore::wordState(int32_t word, StoreError* error) const {
    // Reuses the prepared statement of recordGrade. On success the caller's error is left
    // untouched; a word with no schedule sets it to Ok.
    const int r = selectState_.reset().bind(1, word).step();
    WordState w;
    std::optional<WordState> found;
    // A row that readState rejects is reported as Damaged, not as a missing word.
    if (r == SQLITE_ROW && readState(selectState_, w))
        found = w;
    else if (error)
        *error = r == SQLITE_ROW    ? StoreError{StoreStatus::Damaged, messages::kDamaged}
                 : r == SQLITE_DONE ? StoreError{}
                                    : sqlError();
    selectState_.reset();
    return found;
}

std::optional<LogEntry> ReviewStore::logEntry(int64_t id, StoreError* error) const {
    // Prepared anew on each call, unlike the three grade statements.
    Statement s(db_.get(), "SELECT " LEXI_LOG_COLUMNS " FROM review_log WHERE id = ?1");
    if (!s.valid()) {
        if (error)
            *error = sqlError();
        return std::nullopt;
    }
    // The same three outcomes as wordState: a readable row, no row (Ok, empty), or an error.
    const int r = s.bind(1, id).step();
    LogEntry e;
    if (r == SQLITE_ROW && readLog(s, e))
        return e;
    if (error)
        *error = r == SQLITE_ROW    ? StoreError{StoreStatus::Damaged, messages::kDamaged}
                 : r == SQLITE_DONE ? StoreError{}
                                    : sqlError();
    return std::nullopt;
}

std::vector<LogEntry> ReviewStore::logEntries(StoreError* error) const {
    std::vector<LogEntry> out;
    Statement s(db_.get(), "SELECT " LEXI_LOG_COLUMNS " FROM review_log ORDER BY id");
    // r starts at the prepare's code when preparing failed, so the loop is skipped and that code
    // is reported. A successful read ends on SQLITE_DONE.
    int r = s.valid() ? SQLITE_ROW : db_.lastCode();
    while (s.valid() && (r = s.step()) == SQLITE_ROW) {
        LogEntry e;
        // One unreadable row fails the whole read, which returns an empty list.
        if (!readLog(s, e)) {
            if (error)
                *error = {StoreStatus::Damaged, messages::kDamaged};
            return {};
        }
        out.push_back(e);
    }
    if (r != SQLITE_DONE) {
        if (error)
            *error = storeError(r, db_.lastError());
        return {};
    }
    return out;
}

std::vector<WordState> ReviewStore::allStates(StoreError* error) const {
    std::vector<WordState> out;
    Statement s(db_.get(), "SELECT " LEXI_STATE_COLUMNS " FROM word_state ORDER BY word");
    // Same loop as logEntries, ordered by word instead of log id.
    int r = s.valid() ? SQLITE_ROW : db_.lastCode();
    while (s.valid() && (r = s.step()) == SQLITE_ROW) {
        WordState w;
        if (!readState(s, w)) {
            if (error)
                *error = {StoreStatus::Damaged, messages::kDamaged};
            return {};
        }
        out.push_back(w);
    }
    if (r != SQLITE_DONE) {
        if (error)
            *error = storeError(r, db_.lastError());
        return {};
    }
    return out;
}

std::vector<FamiliarWord> familiarWords(const cKnowledge& knowledge) {
    std::vector<FamiliarWord> out;
    // Knowledge entries are indexed from 1 through IKnowCount inclusive. Only entries whose
    // IKnowEid is 0 and whose count is above 0 are kept.
    for (int32_t i = 1; i <= knowledge.IKnowCount(); ++i)
        if (knowledge.IKnowEid(i) == 0 && knowledge.IKnowICount(i) > 0)
            out.push_back({knowledge.IKnowWordID(i), knowledge.IKnowICount(i)});
    return out;
}

} // namespace lexi::review
