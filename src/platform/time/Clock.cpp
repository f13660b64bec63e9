/*
 * Reads the machine's clocks in whole microseconds: steady_clock, which never steps back, measures
 * intervals, while system_clock, which can be adjusted, gives the date and supplies the one
 * reading a ManualClock starts from.
 */
#include "platform/time/Clock.h"

#include <chrono>

namespace tarnwick::engine {

std::int64_t SystemClock::MonotonicMicroseconds() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t SystemClock::UtcMicroseconds() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

ManualClock::ManualClock() : utcAtStart_(SystemClock().UtcMicroseconds()) {}

}  // namespace tarnwick::engine
