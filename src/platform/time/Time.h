#pragma once

#include "platform/time/Clock.h"

#include <cstdint>

namespace tarnwick::engine {

// The frame clock every component reads: the frame's elapsed time, the fixed step, game time
// (scaled, advancing with frames) and real time (unscaled, read from the run's clock).
// The application advances it; tests may install a clock of their own.
class Time {
public:
    static constexpr float FIXED_DELTA_TIME = 0.02f;
    // Ticks of 100 ns between 0001-01-01 and 1970-01-01, for UTC timestamps in that epoch.
    static constexpr std::int64_t TICKS_AT_UNIX_EPOCH = 621355968000000000LL;

    static float deltaTime() { return state_.deltaTime; }
    static float unscaledDeltaTime() { return state_.unscaledDeltaTime; }
    static float fixedDeltaTime() { return FIXED_DELTA_TIME; }
    // Game time in seconds since start-up: the sum of scaled frame times.
    static double time() { return state_.time; }
    // Game time at the current fixed tick while fixed ticks run.
    static double fixedTime() { return state_.fixedTime; }
    static float timeScale() { return state_.timeScale; }
    static void SetTimeScale(float scale) { state_.timeScale = scale < 0.0f ? 0.0f : scale; }
    static std::int64_t frameCount() { return state_.frameCount; }
    static bool inFixedTimeStep() { return state_.inFixedTimeStep; }

    // Real seconds since start-up, read from the run's clock.
    static double realtimeSinceStartup();
    static std::int64_t MonotonicMicroseconds() { return clock().MonotonicMicroseconds(); }
    static std::int64_t UtcMicroseconds() { return clock().UtcMicroseconds(); }
    // Now in UTC as 100 ns ticks counted from midnight, 1 January of year 1.
    static std::int64_t UtcTicks() { return UtcMicroseconds() * 10 + TICKS_AT_UNIX_EPOCH; }

    static const Clock& clock();
    // Installs the clock of this run (not owned); nullptr restores the system clock.
    static void SetClock(const Clock* clock);

    // Called by the application's frame loop.
    static void BeginFrame(float unscaledDelta);
    static void BeginFixedStep();
    static void EndFixedSteps();
    static void Reset();

private:
    struct State {
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        double time = 0.0;
        double fixedTime = 0.0;
        float timeScale = 1.0f;
        std::int64_t frameCount = 0;
        bool inFixedTimeStep = false;
        std::int64_t startupMicroseconds = 0;
    };
    static State state_;
    static const Clock* clock_;
};

}  // namespace tarnwick::engine
