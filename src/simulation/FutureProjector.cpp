#include "simulation/FutureProjector.h"

#include "foundation/SaturatingInt32.h"
#include "platform/scene/ComponentType.h"
#include "simulation/GameSession.h"

#include <algorithm>
#include <limits>

namespace tarnwick {

void FutureProjector::DescribeType(engine::ComponentType& type) {
    type.Field("phase1FinalDay", &FutureProjector::phase1FinalDay,
               "days before this one belong to stage 1")
        .Field("phase2FinalDay", &FutureProjector::phase2FinalDay,
               "days before this one (and from phase1FinalDay) belong to stage 2, later ones to "
               "stage 3")
        .Field("phase1GrowthDelta", &FutureProjector::phase1GrowthDelta,
               "growth rate change per predicted day in stage 1 (percentage points)")
        .Field("phase2GrowthDelta", &FutureProjector::phase2GrowthDelta,
               "growth rate change per predicted day in stage 2 (percentage points)")
        .Field("phase3GrowthDelta", &FutureProjector::phase3GrowthDelta,
               "growth rate change per predicted day in stage 3 (percentage points)")
        .Field("phase1CapacityDelta", &FutureProjector::phase1CapacityDelta,
               "capacity added per predicted day in stage 1")
        .Field("phase2CapacityDelta", &FutureProjector::phase2CapacityDelta,
               "capacity added per predicted day in stage 2")
        .Field("phase3CapacityDelta", &FutureProjector::phase3CapacityDelta,
               "capacity added per predicted day in stage 3")
        .Field("capacityInterpolationDays", &FutureProjector::capacityInterpolationDays,
               "days over which the capacity increase blends from the observed average to the "
               "stage value");
}

std::int32_t FutureProjector::GetPredictedPatients(std::int32_t day,
                                                   const GameSession* session) const {
    if (session == nullptr) {
        return 0;
    }
    return ProjectWithMethod1(day, session->day, session->capacity, session->growthRate,
                              session->GetCurrentPatients());
}

std::int32_t FutureProjector::ProjectWithMethod1(std::int32_t day, std::int32_t currentDay,
                                                 std::int32_t capacity, std::int32_t growth,
                                                 std::int32_t patients) const {
    std::int32_t p = GameSession::GrowPatients(patients, growth);
    std::int32_t capSum = capacity;
    for (std::int32_t d = SaturatingAdd(currentDay, 1); d <= day; ++d) {
        growth = SaturatingAdd(growth, GetPredictedGrowthDeltaForDay(d));
        capSum = SaturatingAdd(
            capSum, GetPredictedCapacityDeltaForDayInterpolating(d, currentDay, capacity));
        p = GameSession::GrowPatients(p, growth);
        if (d == std::numeric_limits<std::int32_t>::max()) {
            break;
        }
    }
    const float scale = static_cast<float>(capacity) / std::max(static_cast<float>(capSum), 100.0F);
    return SaturatingTruncate(scale * static_cast<float>(p));
}

bool FutureProjector::IsCurvePredictedToOverflow(const GameSession* session) const {
    if (session == nullptr) {
        return false;
    }
    const std::int32_t currentDay = session->day;
    const std::int32_t capacity = session->capacity;
    std::int32_t growth = session->growthRate;
    std::int32_t p = GameSession::GrowPatients(session->GetCurrentPatients(), growth);
    std::int32_t capSum = capacity;
    for (std::int32_t d = SaturatingAdd(currentDay, 1); d <= session->maxDays; ++d) {
        growth = SaturatingAdd(growth, GetPredictedGrowthDeltaForDay(d));
        capSum = SaturatingAdd(
            capSum, GetPredictedCapacityDeltaForDayInterpolating(d, currentDay, capacity));
        p = GameSession::GrowPatients(p, growth);
        if (p > capSum) {
            return true;
        }
        if (d == std::numeric_limits<std::int32_t>::max()) {
            break;
        }
    }
    return false;
}

std::int32_t FutureProjector::GetPredictedGrowthDeltaForDay(std::int32_t day) const {
    if (day < phase1FinalDay) {
        return phase1GrowthDelta;
    }
    if (day < phase2FinalDay) {
        return phase2GrowthDelta;
    }
    return phase3GrowthDelta;
}

std::int32_t FutureProjector::GetPredictedCapacityDeltaForDay(std::int32_t day) const {
    if (day < phase1FinalDay) {
        return phase1CapacityDelta;
    }
    if (day < phase2FinalDay) {
        return phase2CapacityDelta;
    }
    return phase3CapacityDelta;
}

std::int32_t FutureProjector::GetPredictedCapacityDeltaForDayInterpolating(
    std::int32_t day, std::int32_t currentDay, std::int32_t currentCapacity) const {
    // The average capacity per day so far, in integer division.
    const std::int32_t averageCapacity =
        currentDay != 0 ? currentCapacity / currentDay : currentCapacity;
    const float base = static_cast<float>(averageCapacity);
    std::int32_t delta = phase3CapacityDelta;
    if (day < phase1FinalDay) {
        delta = phase1CapacityDelta;
    }
    if (day < phase2FinalDay) {
        delta = phase2CapacityDelta;
    }
    const std::int32_t c =
        std::min(SaturatingSubtract(GetMaxDays(currentDay), currentDay), capacityInterpolationDays);
    float result = static_cast<float>(delta);
    if (c > 0 && SaturatingAdd(currentDay, c) > day) {
        const float x =
            static_cast<float>(SaturatingSubtract(day, currentDay)) / static_cast<float>(c);
        result = x * static_cast<float>(delta) + base * (1.0F - x);
    }
    return SaturatingTruncate(result);
}

std::int32_t FutureProjector::GetMaxDays(std::int32_t currentDay) const {
    if (runningGameSession != nullptr) {
        return std::max(currentDay, runningGameSession->maxDays);
    }
    return std::max(currentDay, GameSession::INITIAL_MAX_DAYS);
}

}  // namespace tarnwick
