/*
 * Turns the learner's familiar words into a staggered first schedule. Valid words are kept once
 * each, ordered from least to most familiar and spread evenly over the span. seededCard then gives
 * each word the review state that is due on its assigned day.
 */
#include "review/seeding.h"

#include <algorithm>
#include <unordered_set>

namespace lexi::review {

std::vector<SeededWord> seedingPlan(const std::vector<FamiliarWord>& familiar) {
    std::vector<FamiliarWord> words;
    std::unordered_set<int32_t> seen;
    // Only a word's first appearance counts; a later duplicate is dropped whatever its count.
    for (const FamiliarWord& f : familiar)
        if (f.word > 0 && f.count > 0 && seen.insert(f.word).second)
            words.push_back(f);
    // The least familiar are the likeliest to be forgotten: they come first.
    std::sort(words.begin(), words.end(), [](const FamiliarWord& a, const FamiliarWord& b) {
        return a.count != b.count ? a.count < b.count : a.word < b.word;
    });
    const auto n = static_cast<int64_t>(words.size());
    // Example: 500 words give span max(14, 17) = 17, and day 1 + i*17/500 runs from 1 for i = 0 to
    // 17 for i = 499.
    const int64_t span = std::max<int64_t>(kSeedMinimumDays, (n + kSeedsPerDay - 1) / kSeedsPerDay);
    std::vector<SeededWord> plan;
    plan.reserve(words.size());
    for (int64_t i = 0; i < n; ++i)
        plan.push_back({words[size_t(i)].word, static_cast<int32_t>(1 + i * span / n)});
    return plan;
}

Card seededCard(const Fsrs& fsrs, int64_t time, int32_t days) {
    Card c;
    c.state = CardState::Review;
    c.stability = fsrs.initialStability(Grade::Good);
    c.difficulty = std::clamp(fsrs.initialDifficulty(Grade::Good), 1.0, 10.0);
    c.lastReview = time;
    c.reps = 1;
    c.scheduledDays = days;
    c.due = time + days * kMsPerDay;
    return c;
}

} // namespace lexi::review
