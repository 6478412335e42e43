/*
 * Implements the FSRS-6 scheduler. next() is the entry point. A card that is not yet in review
 * gets its new memory from nextMemory, then applySteps chooses between a learning step in minutes
 * and a review interval in days. A review card graded Again goes the same way into relearning. A
 * passing review grade computes the Hard and Good intervals and keeps the three grades ordered.
 * Each formula rounds to eight decimals. The constructor derives decay, factor and
 * intervalModifier once. The fuzz is deterministic: fuzzSeed hashes word, reps and time through
 * splitmix64, and fuzzFactor maps the result to [0, 1).
 */
#include "review/fsrs.h"

#include <algorithm>
#include <cmath>

namespace lexi::review {

namespace {

// Every new stability is clamped to this range.
constexpr double kMinStability = 0.001;
constexpr double kMaxStability = 36'500;
constexpr int32_t kMinutesPerDay = 1440;

// Halves round up, as the published scheduler rounds (not away from zero).
double roundHalfUp(double x) {
    // Ties go towards plus infinity: 2.5 → 3 and -2.5 → -2.
    const double f = std::floor(x);
    return x - f >= 0.5 ? f + 1 : f;
}

// The published formulas keep eight decimals at each step; so do we, or long chains drift.
double round8(double x) {
    return roundHalfUp(x * 100'000'000.0) / 100'000'000.0;
}

int32_t roundToInt(double x) {
    return static_cast<int32_t>(roundHalfUp(x));
}

uint64_t splitmix64(uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// Learning steps for one grade: minutes until the word is shown again and the step it reaches;
// 0 minutes means "no step: the word graduates to review".
struct Step {
    int32_t minutes = 0;
    int32_t next = 0;
};

Step stepFor(const FsrsParameters& p, CardState state, int32_t current, Grade grade) {
    // A card in Review that is graded Again enters relearning, so it uses the relearning steps.
    const bool relearning = state == CardState::Relearning || state == CardState::Review;
    const std::vector<int32_t>& steps = relearning ? p.relearningSteps : p.learningSteps;
    const int32_t n = static_cast<int32_t>(steps.size());
    // With no steps, or a step index past the end, the card graduates.
    if (n == 0 || current >= n)
        return {};
    // From Review only Again gets a step, the first relearning step while learningStep is 0.
    if (state == CardState::Review)
        return grade == Grade::Again ? Step{steps[std::max(0, current)], 0} : Step{};
    switch (grade) {
    case Grade::Again:
        return {steps[0], 0};
    case Grade::Hard:
        // Hard repeats the current step: with the default {1, 10} it waits (1+10)/2 = 5.5 → 6
        // minutes; with the single default relearning step, 10 × 1.5 = 15.
        return {n == 1 ? roundToInt(steps[0] * 1.5) : roundToInt((steps[0] + steps[1]) / 2.0),
                current};
    case Grade::Good:
        // Good moves one step on: from step 0 of {1, 10} it waits 10 minutes at step 1; from step
        // 1 the card graduates.
        if (current + 1 < n && steps[current + 1] > 0)
            return {steps[current + 1], current + 1};
        return {};
    case Grade::Easy:
        return {};
    }
    return {};
}

} // namespace

bool validGrade(int32_t grade) {
    return grade >= 1 && grade <= 4;
}

bool validState(int32_t state) {
    return state >= 0 && state <= 3;
}

FuzzRange fuzzRange(double interval, int32_t elapsedDays, int32_t maximumInterval) {
    struct Band {
        double start, end, factor;
    };
    // delta is 1 plus 15 % of the interval lying in 2.5–7 days, 10 % of the part in 7–20, and 5 %
    // beyond 20. Interval 30: 1 + 0.675 + 1.3 + 0.5 = 3.475, giving 27..33.
    static constexpr Band kBands[] = {{2.5, 7, 0.15}, {7, 20, 0.1}, {20, HUGE_VAL, 0.05}};
    double delta = 1;
    for (const Band& b : kBands)
        delta += b.factor * std::max(std::min(interval, b.end) - b.start, 0.0);
    interval = std::min(interval, static_cast<double>(maximumInterval));
    int32_t minimum = std::max(2, roundToInt(interval - delta));
    const int32_t maximum = std::min(roundToInt(interval + delta), maximumInterval);
    // The minimum stays above the days already waited; the final min keeps minimum ≤ maximum.
    if (interval > elapsedDays)
        minimum = std::max(minimum, elapsedDays + 1);
    return {std::min(minimum, maximum), maximum};
}

uint64_t fuzzSeed(int32_t word, int32_t reps, int64_t time) {
    // Going through uint32_t zero-extends negative values instead of sign-extending them.
    uint64_t h = splitmix64(static_cast<uint64_t>(static_cast<uint32_t>(word)));
    h = splitmix64(h ^ static_cast<uint64_t>(static_cast<uint32_t>(reps)));
    return splitmix64(h ^ static_cast<uint64_t>(time));
}

double fuzzFactor(uint64_t seed) {
    // The top 53 bits times 2^-53 give a double in [0, 1) that every such value represents
    // exactly.
    return static_cast<double>(splitmix64(seed) >> 11) * 0x1.0p-53;
}

Fsrs::Fsrs(FsrsParameters parameters) : p_(std::move(parameters)) {
    decay_ = -p_.w[20];
    // factor solves (1 + factor)^decay = 0.9, so forgettingCurve(s, s) = 0.9 for any stability s.
    factor_ = round8(std::exp(std::pow(decay_, -1.0) * std::log(0.9)) - 1);
    // intervalModifier is the days per day of stability at which recall falls to desiredRetention;
    // at 0.9 it is 1, up to rounding.
    intervalModifier_ = round8((std::pow(p_.desiredRetention, 1 / decay_) - 1) / factor_);
}

double Fsrs::forgettingCurve(double elapsedDays, double stability) const {
    return round8(std::pow(1 + factor_ * elapsedDays / stability, decay_));
}

double Fsrs::retrievability(const Card& card, int32_t elapsedDays) const {
    // Without stability there is nothing to divide by, so recall is 0.
    if (card.state == CardState::New || card.stability <= 0)
        return 0;
    return forgettingCurve(std::max(0, elapsedDays), card.stability);
}

double Fsrs::initialStability(Grade grade) const {
    // Weights 0–3 are the first stabilities for Again..Easy, at least 0.1.
    return std::max(p_.w[static_cast<int>(grade) - 1], 0.1);
}

double Fsrs::initialDifficulty(Grade grade) const {
    // Again gives w[4] itself, 6.4133 by default; better grades subtract more, and callers clamp
    // the result.
    return round8(p_.w[4] - std::exp((static_cast<int>(grade) - 1) * p_.w[5]) + 1);
}

double Fsrs::nextDifficulty(double d, Grade grade) const {
    // Again adds 2·w[6], Hard adds w[6], Good adds nothing, and Easy subtracts w[6].
    const double delta = -p_.w[6] * (static_cast<int>(grade) - 3);
    // Linear damping: the nearer the ceiling, the smaller the step.
    const double next = d + round8(delta * (10 - d) / 9);
    // Mean reversion towards the difficulty of a first "Easy".
    const double reverted = round8(p_.w[7] * initialDifficulty(Grade::Easy) + (1 - p_.w[7]) * next);
    return std::clamp(reverted, 1.0, 10.0);
}

double Fsrs::recallStability(double d, double s, double r, Grade grade) const {
    const double hardPenalty = grade == Grade::Hard ? p_.w[15] : 1;
    const double easyBonus = grade == Grade::Easy ? p_.w[16] : 1;
    // Growth is larger for easier words, lower stability and lower recall r. Hard is scaled by
    // w[15] and Easy by w[16].
    const double growth = std::exp(p_.w[8]) * (11 - d) * std::pow(s, -p_.w[9]) *
                          (std::exp((1 - r) * p_.w[10]) - 1) * hardPenalty * easyBonus;
    return round8(std::clamp(s * (1 + growth), kMinStability, kMaxStability));
}

double Fsrs::forgetStability(double d, double s, double r) const {
    return round8(std::clamp(p_.w[11] * std::pow(d, -p_.w[12]) * (std::pow(s + 1, p_.w[13]) - 1) *
                                 std::exp((1 - r) * p_.w[14]),
                             kMinStability, kMaxStability));
}

double Fsrs::shortTermStability(double s, Grade grade) const {
    const double increase =
        std::pow(s, -p_.w[19]) * std::exp(p_.w[17] * (static_cast<int>(grade) - 3 + p_.w[18]));
    // Hard and better grades on the same day never lower stability; Again can.
    const double masked = grade >= Grade::Hard ? std::max(increase, 1.0) : increase;
    return round8(std::clamp(s * masked, kMinStability, kMaxStability));
}

Fsrs::Memory Fsrs::nextMemory(const Card& card, int32_t elapsedDays, Grade grade,
                              double recall) const {
    const double d = card.difficulty;
    const double s = card.stability;
    // Zero difficulty and zero stability mark a card with no memory yet, so it gets the first
    // values for its grade.
    if (d == 0 && s == 0)
        return {std::clamp(initialDifficulty(grade), 1.0, 10.0), initialStability(grade)};
    double next = 0;
    if (elapsedDays == 0) {
        next = shortTermStability(s, grade);
    } else if (grade == Grade::Again) {
        // A lapse never leaves the word more stable than a same-day "Again" would.
        const double floor = round8(s / std::exp(p_.w[17] * p_.w[18]));
        next = std::min(std::max(floor, kMinStability), forgetStability(d, s, recall));
    } else {
        next = recallStability(d, s, recall, grade);
    }
    return {nextDifficulty(d, grade), next};
}

int32_t Fsrs::nextInterval(double stability, int32_t elapsedDays, uint64_t seed) const {
    // Stability times the modifier, rounded, between 1 and the maximum: stability 10 at retention
    // 0.9 gives 10 days.
    const int32_t interval =
        std::min(std::max(1, roundToInt(stability * intervalModifier_)), p_.maximumInterval);
    // Intervals of 1 or 2 days are not fuzzed.
    if (!p_.fuzz || interval < 2.5)
        return interval;
    const FuzzRange range = fuzzRange(interval, elapsedDays, p_.maximumInterval);
    // floor(f·count + minimum) picks each whole day from minimum to maximum with equal chance.
    return static_cast<int32_t>(
        std::floor(fuzzFactor(seed) * (range.maximum - range.minimum + 1) + range.minimum));
}

void Fsrs::applySteps(Card& next, const Card& before, Grade grade, int64_t now, int32_t elapsedDays,
                      uint64_t seed, CardState stepState) const {
    const Step step = stepFor(p_, before.state, before.learningStep, grade);
    // A step shorter than a day keeps the card in learning, due in minutes, with scheduledDays 0.
    if (step.minutes > 0 && step.minutes < kMinutesPerDay) {
        next.learningStep = step.next;
        next.scheduledDays = 0;
        next.state = stepState;
        next.due = now + step.minutes * kMsPerMinute;
        return;
    }
    next.state = CardState::Review;
    // A step of a day or more puts the card in Review and counts whole days: 2000 minutes → 1.
    if (step.minutes >= kMinutesPerDay) {
        next.learningStep = step.next;
        next.due = now + step.minutes * kMsPerMinute;
        next.scheduledDays = step.minutes / kMinutesPerDay;
        return;
    }
    next.learningStep = 0;
    next.scheduledDays = nextInterval(next.stability, elapsedDays, seed);
    next.due = now + next.scheduledDays * kMsPerDay;
}

Card Fsrs::next(const Card& card, Grade grade, int64_t now, int32_t elapsedDays,
                uint64_t seed) const {
    // Days only count for a card already reviewed; otherwise elapsed is 0, which sends nextMemory
    // to the first values or the same-day formula.
    const int32_t elapsed =
        card.state != CardState::New && card.lastReview != 0 ? std::max(0, elapsedDays) : 0;
    Card next = card;
    next.reps = card.reps + 1;
    next.lastReview = now;

    if (card.state != CardState::Review) {
        const double recall = card.stability > 0 ? forgettingCurve(elapsed, card.stability) : 0;
        const Memory m = nextMemory(card, elapsed, grade, recall);
        next.difficulty = m.difficulty;
        next.stability = m.stability;
        // A new card's step puts it in Learning; a learning or relearning card keeps its state.
        applySteps(next, card, grade, now, elapsed, seed,
                   card.state == CardState::New ? CardState::Learning : card.state);
        return next;
    }

    const double recall = forgettingCurve(elapsed, card.stability);
    if (grade == Grade::Again) {
        const Memory m = nextMemory(card, elapsed, grade, recall);
        next.difficulty = m.difficulty;
        next.stability = m.stability;
        // Without a relearning step the card stays in Review with a new interval; the lapse is
        // counted either way.
        applySteps(next, card, grade, now, elapsed, seed, CardState::Relearning);
        next.lapses = card.lapses + 1;
        return next;
    }
    // The three passing grades keep their order: hard < good < easy, each at least a day
    // apart, all within the maximum interval.
    const Memory hard = nextMemory(card, elapsed, Grade::Hard, recall);
    const Memory good = nextMemory(card, elapsed, Grade::Good, recall);
    int32_t hardDays = nextInterval(hard.stability, elapsed, seed);
    int32_t goodDays = nextInterval(good.stability, elapsed, seed);
    // E.g. Hard 12 and Good 10 become Hard 10 and Good 11; Easy below gets at least Good + 1.
    hardDays = std::min(hardDays, goodDays);
    goodDays = std::max(goodDays, hardDays + 1);
    int32_t days = 0;
    Memory m{};
    switch (grade) {
    case Grade::Hard:
        m = hard;
        days = hardDays;
        break;
    case Grade::Good:
        m = good;
        days = goodDays;
        break;
    default:
        m = nextMemory(card, elapsed, Grade::Easy, recall);
        // Easy's memory is computed only when Easy is the grade.
        days = std::max(nextInterval(m.stability, elapsed, seed), goodDays + 1);
        break;
    }
    days = std::min(days, p_.maximumInterval);
    next.difficulty = m.difficulty;
    next.stability = m.stability;
    next.state = CardState::Review;
    next.learningStep = 0;
    next.scheduledDays = days;
    next.due = now + days * kMsPerDay;
    return next;
}

} // namespace lexi::review
