// Time as the review store reads it, and the learner's day. The store never reads the system
// clock itself: the program hands it SystemClock, tests a clock they set.
//
// The learner's day begins at 04:00 local time, not at midnight: a learner who studies past
// midnight is still in the evening's session, and words due "today" do not change under them
// at 00:00. Days are counted from 1970-01-01 (local), so day numbers compare and subtract.
#pragma once

#include <cstdint>
#include <memory>

namespace lexi::review {

constexpr int32_t kDayRolloverHour = 4;

class ReviewClock {
public:
    virtual ~ReviewClock() = default;
    // Milliseconds since 1970-01-01 00:00 UTC.
    virtual int64_t now() const = 0;
    // Seconds east of UTC of local time at that moment (daylight saving included).
    virtual int32_t utcOffset(int64_t at) const = 0;
};

// The system's clock and time zone.
class SystemClock final : public ReviewClock {
public:
    int64_t now() const override;
    int32_t utcOffset(int64_t at) const override;
};
std::shared_ptr<const ReviewClock> systemClock();

// A clock that stands where it is set (tests, the benchmark, the fault driver).
class SetClock final : public ReviewClock {
public:
    explicit SetClock(int64_t now = 0, int32_t utcOffset = 0) : now_(now), offset_(utcOffset) {}
    int64_t now() const override { return now_; }
    int32_t utcOffset(int64_t) const override { return offset_; }
    void set(int64_t now) { now_ = now; }
    void advance(int64_t ms) { now_ += ms; }
    void setUtcOffset(int32_t seconds) { offset_ = seconds; }

private:
    int64_t now_;
    int32_t offset_;
};

// The learner's day of a moment, given local time's offset from UTC then.
int32_t learnerDay(int64_t time, int32_t utcOffset);
int32_t learnerDay(int64_t time, const ReviewClock& clock);
// The moment a learner day begins (04:00 local), in milliseconds since 1970 UTC.
int64_t learnerDayStart(int32_t day, const ReviewClock& clock);

} // namespace lexi::review
