// Words the learner already knows when review is switched on: each enters the schedule as
// known once (as after one "Good" on a new word), due on a day of the coming weeks, so the
// first days bring no avalanche: at most kSeedsPerDay of them fall due on any one day, over at
// least kSeedMinimumDays days, the least familiar first.
#pragma once

#include "review/review_records.h"

#include <vector>

namespace lexi::review {

constexpr int32_t kSeedsPerDay = 30;
constexpr int32_t kSeedMinimumDays = 14;

struct SeededWord {
    int32_t word = 0;
    int32_t days = 0; // due this many days after the seeding, 1 .. span

    bool operator==(const SeededWord&) const = default;
};

// The plan for the words of `familiar` with a count above 0 (each word once), in the order of
// their days.
std::vector<SeededWord> seedingPlan(const std::vector<FamiliarWord>& familiar);

// A word's schedule as entered by a seed `days` long at `time`.
Card seededCard(const Fsrs& fsrs, int64_t time, int32_t days);

} // namespace lexi::review
