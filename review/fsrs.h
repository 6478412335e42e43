// The FSRS-6 scheduler: from a word's memory state, a grade and the time of the grade, the
// next state and when the word is due again. Plain C++: no Qt, no file, no clock of its own.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace lexi::review {

enum class Grade : int32_t { Again = 1, Hard = 2, Good = 3, Easy = 4 };
enum class CardState : int32_t { New = 0, Learning = 1, Review = 2, Relearning = 3 };

bool validGrade(int32_t grade);
bool validState(int32_t state);

constexpr int64_t kMsPerMinute = 60'000;
constexpr int64_t kMsPerDay = 86'400'000;

// The 21 published default weights of FSRS-6.
inline constexpr std::array<double, 21> kDefaultWeights = {
    0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
    1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};

constexpr double kDefaultRetention = 0.90;
constexpr double kMinimumRetention = 0.70;
constexpr double kMaximumRetention = 0.97;
constexpr int32_t kMaximumInterval = 36'500;

// One word's memory state. Times are milliseconds since 1970 UTC.
struct Card {
    CardState state = CardState::New;
    double stability = 0;  // days until recall falls to 90 %
    double difficulty = 0; // 1 (easy) .. 10 (hard)
    int64_t due = 0;
    int64_t lastReview = 0; // 0 while new
    int32_t reps = 0;
    int32_t lapses = 0;
    int32_t learningStep = 0;  // the (re)learning step reached
    int32_t scheduledDays = 0; // the interval given at the last review; 0 for a step in minutes

    bool operator==(const Card&) const = default;
};

struct FsrsParameters {
    std::array<double, 21> w = kDefaultWeights;
    double desiredRetention = kDefaultRetention; // in (0, 1]
    int32_t maximumInterval = kMaximumInterval;
    bool fuzz = true;
    std::vector<int32_t> learningSteps{1, 10}; // minutes
    std::vector<int32_t> relearningSteps{10};
};

// The interval range a fuzzed interval is drawn from.
struct FuzzRange {
    int32_t minimum = 0;
    int32_t maximum = 0;
};
FuzzRange fuzzRange(double interval, int32_t elapsedDays, int32_t maximumInterval);
// A seed from the word, its review count and the time: words graded at the same moment draw
// different fuzz, and the same review always draws the same.
uint64_t fuzzSeed(int32_t word, int32_t reps, int64_t time);
// A number in [0, 1) from the seed.
double fuzzFactor(uint64_t seed);

class Fsrs {
public:
    explicit Fsrs(FsrsParameters parameters = {});

    const FsrsParameters& parameters() const { return p_; }
    // Interval (days) per day of stability at the desired retention.
    double intervalModifier() const { return intervalModifier_; }

    // The card after `grade` at `now`. elapsedDays: learner days since the card's last review
    // (ignored for a new card; negative counts as 0). fuzzSeed chooses the fuzz of the interval.
    Card next(const Card& card, Grade grade, int64_t now, int32_t elapsedDays,
              uint64_t fuzzSeed) const;

    // Probability of recall elapsedDays after the last review; 0 for a new card.
    double retrievability(const Card& card, int32_t elapsedDays) const;
    double forgettingCurve(double elapsedDays, double stability) const;
    // The interval for a stability, before and after the fuzz.
    int32_t nextInterval(double stability, int32_t elapsedDays, uint64_t fuzzSeed) const;

    double initialStability(Grade grade) const;
    double initialDifficulty(Grade grade) const;

private:
    struct Memory {
        double difficulty;
        double stability;
    };
    Memory nextMemory(const Card& card, int32_t elapsedDays, Grade grade, double recall) const;
    double nextDifficulty(double d, Grade grade) const;
    double recallStability(double d, double s, double r, Grade grade) const;
    double forgetStability(double d, double s, double r) const;
    double shortTermStability(double s, Grade grade) const;
    void applySteps(Card& next, const Card& before, Grade grade, int64_t now, int32_t elapsedDays,
                    uint64_t seed, CardState stepState) const;

    FsrsParameters p_;
    double decay_;
    double factor_;
    double intervalModifier_;
};

} // namespace lexi::review
