#pragma once

#include <cstdint>

namespace tarnwick::engine {

// Counts changes that can alter what is on screen (placement, activation, enabling, graphics),
// so the application can skip drawing a frame in which nothing visible changed.
class ChangeTracker {
public:
    static void Touch() { ++count_; }
    static std::uint64_t count() { return count_; }

private:
    static inline std::uint64_t count_ = 1;
};

}  // namespace tarnwick::engine
