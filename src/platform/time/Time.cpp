/*
 * Holds the run's time in one static state. BeginFrame adds each frame's scaled delta to game
 * time, BeginFixedStep advances fixed time by a constant step, and real time is the current
 * clock's reading minus the one stored by SetClock or Reset.
 */
#include "platform/time/Time.h"

namespace tarnwick::engine {
namespace {
const SystemClock& DefaultClock() {
    static const SystemClock clock;
    return clock;
}
}  // namespace

Time::State Time::state_{};
const Clock* Time::clock_ = nullptr;

const Clock& Time::clock() {
    return clock_ != nullptr ? *clock_ : DefaultClock();
}

void Time::SetClock(const Clock* clock) {
    // The clock is swapped before the start is read, because two clocks may have unrelated origins
    // and their difference would mean nothing.
    clock_ = clock;
    state_.startupMicroseconds = Time::clock().MonotonicMicroseconds();
}

double Time::realtimeSinceStartup() {
    return static_cast<double>(clock().MonotonicMicroseconds() - state_.startupMicroseconds) / 1e6;
}

void Time::BeginFrame(float unscaledDelta) {
    state_.unscaledDeltaTime = unscaledDelta;
    state_.deltaTime = unscaledDelta * state_.timeScale;
    state_.time += state_.deltaTime;
    ++state_.frameCount;
}

void Time::BeginFixedStep() {
    state_.inFixedTimeStep = true;
    state_.fixedTime += FIXED_DELTA_TIME;
}

void Time::EndFixedSteps() {
    state_.inFixedTimeStep = false;
}

void Time::Reset() {
    const std::int64_t startup = clock().MonotonicMicroseconds();
    // Puts the time scale back to 1 as well; the installed clock stays.
    state_ = State{};
    state_.startupMicroseconds = startup;
}

}  // namespace tarnwick::engine
