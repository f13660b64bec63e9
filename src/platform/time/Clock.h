#pragma once

#include <cstdint>

namespace tarnwick::engine {

// The source of time for one run: the monotonic clock in real-time mode, a clock advanced frame
// by frame in virtual-time mode (headless runs and tests), so that a run is reproducible.
class Clock {
public:
    virtual ~Clock() = default;
    // Microseconds on a monotonic scale with an arbitrary origin.
    virtual std::int64_t MonotonicMicroseconds() const = 0;
    // Microseconds since 1970-01-01 UTC.
    virtual std::int64_t UtcMicroseconds() const = 0;
};

// The machine's own clocks.
class SystemClock final : public Clock {
public:
    std::int64_t MonotonicMicroseconds() const override;
    std::int64_t UtcMicroseconds() const override;
};

// A clock that moves only when told; its UTC reading starts at the wall-clock time of creation
// unless set.
class ManualClock final : public Clock {
public:
    ManualClock();
    std::int64_t MonotonicMicroseconds() const override { return monotonic_; }
    std::int64_t UtcMicroseconds() const override { return utcAtStart_ + monotonic_; }
    void Advance(std::int64_t microseconds) { monotonic_ += microseconds; }
    void SetUtcAtStart(std::int64_t utcMicroseconds) { utcAtStart_ = utcMicroseconds; }

private:
    std::int64_t monotonic_ = 0;
    std::int64_t utcAtStart_ = 0;
};

}  // namespace tarnwick::engine
