#include "review/review_clock.h"

#include "review/fsrs.h"

#include <QDateTime>

namespace lexi::review {

namespace {

constexpr int64_t kRolloverMs = int64_t{kDayRolloverHour} * 3'600'000;

int64_t floorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

int64_t SystemClock::now() const {
    return QDateTime::currentMSecsSinceEpoch();
}

int32_t SystemClock::utcOffset(int64_t at) const {
    return QDateTime::fromMSecsSinceEpoch(at).offsetFromUtc();
}

std::shared_ptr<const ReviewClock> systemClock() {
    static const auto clock = std::make_shared<const SystemClock>();
    return clock;
}

int32_t learnerDay(int64_t time, int32_t utcOffset) {
    return static_cast<int32_t>(
        floorDiv(time + int64_t{utcOffset} * 1000 - kRolloverMs, kMsPerDay));
}

int32_t learnerDay(int64_t time, const ReviewClock& clock) {
    return learnerDay(time, clock.utcOffset(time));
}

int64_t learnerDayStart(int32_t day, const ReviewClock& clock) {
    const int64_t local = int64_t{day} * kMsPerDay + kRolloverMs;
    // The offset of the moment itself: first guessed from the local time read as UTC, then
    // taken again at the guess (enough across a daylight-saving change, which is not at 04:00).
    const int64_t guess = local - int64_t{clock.utcOffset(local)} * 1000;
    return local - int64_t{clock.utcOffset(guess)} * 1000;
}

} // namespace lexi::review
