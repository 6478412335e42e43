// The schedule replayed from the log: every word's lines in order, each through the scheduler
// with the retention, day and time it was given, as recordGrade applied them.
#include "review/review_rows.h"
#include "review/review_schema.h"
#include "review/review_store.h"

#include <map>
#include <unordered_map>

namespace lexi::review {

// Lines are replayed in id order so each word's grades reach the scheduler in sequence; one line
// readLog refuses makes the whole replay Damaged and empty.
std::vector<WordState> ReviewStore::replayLog(StoreError* error) const {
    Statement s(db_.get(), "SELECT " LEXI_LOG_COLUMNS " FROM review_log ORDER BY id");
    std::unordered_map<int32_t, WordState> states;
    std::map<double, Fsrs> schedulers; // one per retention the log names
    int r = s.valid() ? SQLITE_ROW : db_.lastCode();
    while (s.valid() && (r = s.step()) == SQLITE_ROW) {
        LogEntry e;
        if (!readLog(s, e)) {
            if (error)
                *error = {StoreStatus::Damaged, messages::kDamaged};
            return {};
        }
        // A scheduler is built on first use and reused for later lines with the same retention, so
        // a setting changed mid-log replays each line under the retention it recorded.
        auto fsrs = schedulers.find(e.retention);
        if (fsrs == schedulers.end()) {
            FsrsParameters p;
            p.desiredRetention = e.retention;
            fsrs = schedulers.emplace(e.retention, Fsrs(p)).first;
        }
        const auto before = states.find(e.word);
        WordState after =
            applyLogEntry(fsrs->second, before == states.end() ? nullptr : &before->second, e);
        states[e.word] = after;
    }
    if (r != SQLITE_DONE) {
        if (error)
            *error = storeError(r, db_.lastError());
        return {};
    }
    std::vector<WordState> out;
    out.reserve(states.size());
    for (const auto& [word, state] : states)
        out.push_back(state);
    // Sorted by word because the hash map's order is unspecified, so the same log always gives the
    // same list.
    std::sort(out.begin(), out.end(),
              [](const WordState& a, const WordState& b) { return a.word < b.word; });
    return out;
}

StoreError ReviewStore::rebuildFromLog() {
    // IMMEDIATE takes the write lock before the log is read, so no other writer can add lines
    // between the replay and the rewrite.
    if (db_.exec("BEGIN IMMEDIATE") != SQLITE_OK)
        return sqlError();
    StoreError e;
    const std::vector<WordState> states = replayLog(&e);
    const auto abandon = [&](StoreError why) {
        // The upsert is reset before ROLLBACK so no statement is left part-way through a step when
        // the transaction ends.
        upsertState_.reset();
        db_.exec("ROLLBACK");
        return why;
    };
    if (!e.ok())
        return abandon(e);
    // Emptied before reinsertion so words the log no longer names disappear; an empty log leaves
    // word_state empty.
    if (db_.exec("DELETE FROM word_state") != SQLITE_OK)
        return abandon(sqlError());
    for (const WordState& w : states) {
        bindState(upsertState_.reset(), w);
        if (upsertState_.step() != SQLITE_DONE)
            return abandon(sqlError());
    }
    upsertState_.reset();
    if (db_.exec("COMMIT") != SQLITE_OK)
        return abandon(sqlError());
    return {};
}

} // namespace lexi::review
