#pragma once

#include "platform/math/Vector3.h"

#include <deque>

namespace tarnwick {

// A rolling average of the last `sampleSize` points read, per axis. A sample size of 0 or less
// is taken as 1: the filter then hands back each point as it comes.
class AverageVectorFilter {
public:
    explicit AverageVectorFilter(int windowSize);

    // Adds `point` to the window, dropping the oldest once the window is full, and returns the
    // average of the points in the window.
    engine::Vector3 Read(engine::Vector3 point);
    int sampleSize() const { return sampleSize_; }

private:
    void Roll(std::deque<float>& list, float newMember) const;
    static float AverageList(const std::deque<float>& list);

    std::deque<float> rollingAverageX_;
    std::deque<float> rollingAverageY_;
    std::deque<float> rollingAverageZ_;
    int sampleSize_;
};

}  // namespace tarnwick
