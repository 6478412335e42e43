// What the statistics window asks beyond the due counts: where each scheduled word stands and
// the current run of study days. Both read indexes only.
#include "review/review_schema.h"
#include "review/review_store.h"

namespace lexi::review {

std::vector<ScheduledWord> ReviewStore::scheduledWords(StoreError* error) const {
    std::vector<ScheduledWord> out;
    // Covered by word_state_stage: the word is the table's row id, which every index holds.
    Statement s(db_.get(), "SELECT word, state, scheduled_days FROM word_state");
    int r = s.valid() ? SQLITE_ROW : db_.lastCode();
    while (s.valid() && (r = s.step()) == SQLITE_ROW) {
        const int32_t state = s.int32(1);
        if (!validState(state)) {
            if (error)
                *error = {StoreStatus::Damaged, messages::kDamaged};
            return {};
        }
        out.push_back({s.int32(0), static_cast<CardState>(state), s.int32(2)});
    }
    if (r != SQLITE_DONE) {
        if (error)
            *error = storeError(r, db_.lastError());
        return {};
    }
    return out;
}

StudyRun ReviewStore::currentRun(StoreError* error) const {
    // Covered by review_log_day; seeds (grade 0) are no study.
    Statement s(db_.get(), "SELECT EXISTS(SELECT 1 FROM review_log WHERE day = ?1 AND grade > 0)");
    const auto studied = [&](int32_t day, bool& yes) {
        const int r = s.valid() ? s.reset().bind(1, day).step() : db_.lastCode();
        if (r != SQLITE_ROW) {
            if (error)
                *error = storeError(r, db_.lastError());
            return false;
        }
        yes = s.int32(0) != 0;
        return true;
    };
    const int32_t day = today();
    StudyRun run;
    bool yes = false;
    if (!studied(day, run.today))
        return {};
    run.days = run.today ? 1 : 0;
    for (int32_t d = day - 1;; --d) {
        if (!studied(d, yes))
            return {};
        if (!yes)
            break;
        ++run.days;
    }
    if (run.days > 0)
        run.lastDay = run.today ? day : day - 1;
    return run;
}

} // namespace lexi::review
