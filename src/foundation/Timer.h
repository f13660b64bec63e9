#pragma once

namespace tarnwick {

// Counts time handed to it by its owner's tick; it never ticks by itself. A timeout of 0 is
// expired from the start.
class Timer {
public:
    Timer() = default;
    explicit Timer(float timeOut) : timeOut_(timeOut) {}

    void SetTimeout(float timeOut) { timeOut_ = timeOut; }
    void ResetElapsedTime() { elapsedTime_ = 0.0f; }
    void Update(float deltaTime) { elapsedTime_ += deltaTime; }
    bool IsExpired() const { return timeOut_ <= elapsedTime_; }
    float GetElapsedTime() const { return elapsedTime_; }
    float GetTimeout() const { return timeOut_; }

private:
    float timeOut_ = 0.0f;
    float elapsedTime_ = 0.0f;
};

}  // namespace tarnwick
