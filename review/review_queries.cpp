// What the windows ask the store: today's due words and new words, their counts, the coming
// days, the totals.
#include "review/review_rows.h"
#include "review/review_schema.h"
#include "review/review_store.h"

namespace lexi::review {

namespace {

// Twenty-one days divides young from mature words: dueForecast, dailyActivity and totals all bind
// it as their threshold, as the record types describe.
constexpr int32_t kMatureDays = 21;

// Probability of recall falls as (days since the last review) / stability grows, so ordering by
// that ratio lists the lowest probability first without computing it in SQL.
constexpr const char* kDue = "SELECT " LEXI_STATE_COLUMNS " FROM word_state WHERE due_day <= ?1 "
                             "ORDER BY CAST(?1 - last_day AS REAL) / stability DESC, due, word";

// Lets each query take an optional error out-parameter; a null pointer means the caller wants only
// the empty result.
void setError(StoreError* error, StoreError e) {
    if (error)
        *error = std::move(e);
}

} // namespace

// The learner day of the store's own clock, so every query follows the clock a test sets; with the
// 04:00 rollover, 02:00 local still counts as the day before.
int32_t ReviewStore::today() const {
    return learnerDay(clock_->now(), *clock_);
}

// Fails only when the statement cannot be prepared or stepped; COALESCE turns a day with no lines
// into two zeros. Seed lines (grade 0) of new words never count as introduced.
bool ReviewStore::doneToday(int32_t day, int32_t& reviewed, int32_t& introduced) const {
    // Covered by the log's day index: today's lines only.
    // A review is a word's first grade of the day after it was met on an earlier day.
    Statement s(db_.get(), "SELECT COALESCE(SUM(first_of_day = 1 AND state_before != 0), 0), "
                           "COALESCE(SUM(state_before = 0 AND grade > 0), 0) "
                           "FROM review_log WHERE day = ?1");
    if (!s.valid() || s.bind(1, day).step() != SQLITE_ROW)
        return false;
    reviewed = s.int32(0);
    introduced = s.int32(1);
    return true;
}

std::vector<DueWord> ReviewStore::dueToday(StoreError* error) const {
    const int32_t day = today();
    int32_t reviewed = 0, introduced = 0;
    if (!doneToday(day, reviewed, introduced)) {
        setError(error, sqlError());
        return {};
    }
    int32_t reviewsLeft = std::max(0, settings_.dailyReviewCap - reviewed);
    std::vector<DueWord> out;
    Statement s(db_.get(), kDue);
    // r starts as SQLITE_ROW so a valid statement enters the loop, while a prepare failure leaves
    // the database's code in r, which is not SQLITE_DONE and is reported below; the other queries
    // repeat this pattern.
    int r = s.valid() ? SQLITE_ROW : db_.lastCode();
    if (s.valid())
        s.bind(1, day);
    while (s.valid() && (r = s.step()) == SQLITE_ROW) {
        DueWord w;
        if (!readState(s, w.state)) {
            setError(error, {StoreStatus::Damaged, messages::kDamaged});
            return {};
        }
        // Words graded earlier today are in the middle of their steps: never held back by the
        // cap. The rest, (re)learning words left from an earlier day included, count in it.
        if (w.state.card.state == CardState::Review || w.state.lastDay < day) {
            // continue rather than break, because words graded earlier today still follow the cap.
            // Example: cap 200 with 198 reviewed leaves 2, so every capped word after the second
            // is dropped.
            if (reviewsLeft == 0)
                continue;
            --reviewsLeft;
        }
        w.retrievability = fsrs_.retrievability(w.state.card, day - w.state.lastDay);
        out.push_back(w);
    }
    if (r != SQLITE_DONE) {
        setError(error, storeError(r, db_.lastError()));
        return {};
    }
    return out;
}

std::vector<WordRef> ReviewStore::newWordsToday(const BookWords& book, StoreError* error) const {
    int32_t reviewed = 0, introduced = 0;
    if (!doneToday(today(), reviewed, introduced)) {
        setError(error, sqlError());
        return {};
    }
    // Example: dailyNew 20 with 15 met today wants 5. When nothing is wanted, no statement is
    // prepared and no error is set.
    const int32_t wanted = std::max(0, settings_.dailyNew - introduced);
    std::vector<WordRef> out;
    if (wanted == 0)
        return out;
    Statement known(db_.get(), "SELECT 1 FROM word_state WHERE word = ?1");
    if (!known.valid()) {
        setError(error, sqlError());
        return {};
    }
    // Book order decides which words come first, already scheduled words are skipped, and the walk
    // stops once enough are found; a book with fewer unscheduled words returns fewer.
    for (const WordRef& w : book.words) {
        const int r = known.reset().bind(1, w.word).step();
        if (r == SQLITE_DONE)
            out.push_back(w);
        else if (r != SQLITE_ROW) {
            setError(error, storeError(r, db_.lastError()));
            return {};
        }
        if (static_cast<int32_t>(out.size()) == wanted)
            break;
    }
    return out;
}

TodayCounts ReviewStore::countsToday(const BookWords& book, StoreError* error) const {
    TodayCounts c;
    const int32_t day = today();
    if (!doneToday(day, c.reviewedToday, c.newToday)) {
        setError(error, sqlError());
        return {};
    }
    // Group 1 holds words in state 2 or last met before today, which spend the cap; group 0 holds
    // the rest, words in steps begun today.
    Statement s(db_.get(), "SELECT state = 2 OR last_day < ?1, COUNT(*) FROM word_state "
                           "WHERE due_day <= ?1 GROUP BY 1");
    int r = s.valid() ? SQLITE_ROW : db_.lastCode();
    if (s.valid())
        s.bind(1, day);
    int32_t review = 0, learning = 0;
    while (s.valid() && (r = s.step()) == SQLITE_ROW)
        (s.int32(0) ? review : learning) = s.int32(1);
    if (r != SQLITE_DONE) {
        setError(error, storeError(r, db_.lastError()));
        return {};
    }
    c.dueAll = review + learning;
    // Only the capped group is limited. Example: cap 200, 190 reviewed, 30 capped and 5 uncapped
    // words due gives due 5 + min(30, 10) = 15 and dueAll 35.
    c.due = learning + std::min(review, std::max(0, settings_.dailyReviewCap - c.reviewedToday));
    StoreError e;
    // The new-word count is the length of newWordsToday's own list, so it follows the same rules;
    // that call's error replaces the whole result.
    c.newWords = static_cast<int32_t>(newWordsToday(book, &e).size());
    if (!e.ok()) {
        setError(error, e);
        return {};
    }
    return c;
}

std::vector<DayCount> ReviewStore::dueForecast(int32_t days, StoreError* error) const {
    const int32_t first = today();
    std::vector<DayCount> out;
    // Every asked-for day is filled with zeros first, so days with nothing due still appear; zero
    // or fewer days returns an empty list without a query.
    for (int32_t i = 0; i < days; ++i)
        out.push_back({first + i, 0, 0});
    if (days <= 0)
        return out;
    // Covered by word_state's (due_day, scheduled_days) index.
    Statement s(db_.get(), "SELECT MAX(due_day, ?1), scheduled_days >= ?3, COUNT(*) "
                           "FROM word_state WHERE due_day < ?1 + ?2 GROUP BY 1, 2");
    int r = s.valid() ? SQLITE_ROW : db_.lastCode();
    if (s.valid())
        s.bind(1, first).bind(2, days).bind(3, kMatureDays);
    while (s.valid() && (r = s.step()) == SQLITE_ROW) {
        const int32_t i = s.int32(0) - first;
        if (i < 0 || i >= days)
            continue;
        (s.int32(1) ? out[size_t(i)].mature : out[size_t(i)].young) += s.int32(2);
    }
    if (r != SQLITE_DONE) {
        setError(error, storeError(r, db_.lastError()));
        return {};
    }
    return out;
}

std::vector<DayActivity> ReviewStore::dailyActivity(int32_t fromDay, int32_t toDay,
                                                    StoreError* error) const {
    std::vector<DayActivity> out;
    // grade > 0 keeps seeds out of every sum. Mature means a word's first grade of the day after
    // an interval of at least 21 days, and grades 2 to 4 count as recalled. Days without grades
    // get no row, so the list can have gaps.
    Statement s(db_.get(),
                "SELECT day, COUNT(*), SUM(state_before = 0), "
                "SUM(first_of_day = 1 AND interval_before >= ?3), "
                "SUM(first_of_day = 1 AND interval_before >= ?3 AND grade >= 2) "
                "FROM review_log WHERE day BETWEEN ?1 AND ?2 AND grade > 0 GROUP BY day");
    int r = s.valid() ? SQLITE_ROW : db_.lastCode();
    if (s.valid())
        s.bind(1, fromDay).bind(2, toDay).bind(3, kMatureDays);
    while (s.valid() && (r = s.step()) == SQLITE_ROW)
        out.push_back({s.int32(0), s.int32(1), s.int32(2), s.int32(3), s.int32(4)});
    if (r != SQLITE_DONE) {
        setError(error, storeError(r, db_.lastError()));
        return {};
    }
    return out;
}

ReviewTotals ReviewStore::totals(StoreError* error) const {
    ReviewTotals t;
    // Lapses are summed over every state, and mature is kept only for state 2; a state outside 1
    // to 3 still adds to words.
    Statement s(db_.get(), "SELECT state, COUNT(*), SUM(scheduled_days >= ?1), SUM(lapses) "
                           "FROM word_state GROUP BY state");
    int r = s.valid() ? SQLITE_ROW : db_.lastCode();
    if (s.valid())
        s.bind(1, kMatureDays);
    while (s.valid() && (r = s.step()) == SQLITE_ROW) {
        const int32_t n = s.int32(1);
        t.words += n;
        t.lapses += s.int64(3);
        switch (s.int32(0)) {
        case 1:
            t.learning += n;
            break;
        case 2:
            t.review += n;
            t.mature += s.int32(2);
            break;
        case 3:
            t.relearning += n;
            break;
        default:
            break;
        }
    }
    if (r != SQLITE_DONE) {
        setError(error, storeError(r, db_.lastError()));
        return {};
    }
    Statement count(db_.get(), "SELECT COUNT(*) FROM review_log");
    r = count.valid() ? count.step() : db_.lastCode();
    if (r != SQLITE_ROW) {
        setError(error, storeError(r, db_.lastError()));
        return {};
    }
    t.logEntries = count.int64(0);
    return t;
}

} // namespace lexi::review
