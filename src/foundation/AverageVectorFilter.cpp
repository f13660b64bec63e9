/*
 * Smooths a stream of points by averaging the latest samples of each axis; every Read adds a
 * sample, so the result depends on the calls before it.
 */
#include "foundation/AverageVectorFilter.h"

namespace tarnwick {

AverageVectorFilter::AverageVectorFilter(int windowSize)
    : sampleSize_(windowSize > 0 ? windowSize : 1) {}

engine::Vector3 AverageVectorFilter::Read(engine::Vector3 point) {
    Roll(rollingAverageX_, point.x);
    Roll(rollingAverageY_, point.y);
    Roll(rollingAverageZ_, point.z);
    return {AverageList(rollingAverageX_), AverageList(rollingAverageY_),
            AverageList(rollingAverageZ_)};
}

void AverageVectorFilter::Roll(std::deque<float>& list, float newMember) const {
    // With a window of 3, samples 1, 2, 3 average 2; a following 7 pushes out the 1 and gives 4.
    if (static_cast<int>(list.size()) >= sampleSize_) {
        list.pop_front();
    }
    list.push_back(newMember);
}

float AverageVectorFilter::AverageList(const std::deque<float>& list) {
    float sum = 0.0f;
    for (const float value : list) {
        sum += value;
    }
    // Never divides by zero, as Read adds a sample first.
    return sum / static_cast<float>(list.size());
}

}  // namespace tarnwick
