#pragma once

#include "platform/time/Time.h"

#include <cstdint>

namespace tarnwick::engine {

// Measures elapsed time on the run's clock, so budgets behave the same in virtual time.
class Stopwatch {
public:
    Stopwatch() { Restart(); }
    void Restart() { startMicroseconds_ = Time::MonotonicMicroseconds(); }
    std::int64_t ElapsedMicroseconds() const {
        return Time::MonotonicMicroseconds() - startMicroseconds_;
    }
    // Whole milliseconds elapsed, truncated.
    std::int64_t ElapsedMilliseconds() const { return ElapsedMicroseconds() / 1000; }

private:
    std::int64_t startMicroseconds_ = 0;
};

}  // namespace tarnwick::engine
