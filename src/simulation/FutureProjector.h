#pragma once

// Predicts the patients after the current day for the chart's dashed curve: a three-stage model
// whose stage bounds (in days) and per-day changes of growth rate and capacity are authored, not
// the session's tuning. Predicted patients are scaled by today's capacity over the projected
// capacity, because the chart draws the capacity as a fixed line. A day's growth is the
// session's own (GameSession::GrowPatients); sums saturate at the ends of the int range like the
// session's rules, and a float result beyond the int range is clamped to it.

#include "foundation/MonoSingleton.h"

#include <cstdint>

namespace tarnwick {
namespace engine {
class ComponentType;
}

class GameSession;

class FutureProjector : public MonoSingletonOf<FutureProjector> {
public:
    static void DescribeType(engine::ComponentType& type);

    // Predicted (scaled) patients for `day`; 0 without a session.
    std::int32_t GetPredictedPatients(std::int32_t day, const GameSession* session) const;
    std::int32_t ProjectWithMethod1(std::int32_t day, std::int32_t currentDay,
                                    std::int32_t capacity, std::int32_t growth,
                                    std::int32_t patients) const;
    // Whether the unscaled prediction passes the projected capacity on some day up to the
    // session's `maxDays`; false without a session.
    bool IsCurvePredictedToOverflow(const GameSession* session) const;
    std::int32_t GetPredictedGrowthDeltaForDay(std::int32_t day) const;
    std::int32_t GetPredictedCapacityDeltaForDay(std::int32_t day) const;
    // The capacity added on predicted day `day`, blending from the average so far to the stage
    // value over `capacityInterpolationDays`. Unlike the growth delta, a day before both stage
    // bounds takes stage 2's value.
    std::int32_t GetPredictedCapacityDeltaForDayInterpolating(std::int32_t day,
                                                              std::int32_t currentDay,
                                                              std::int32_t currentCapacity) const;
    // The history length of the running game, at least `currentDay`.
    std::int32_t GetMaxDays(std::int32_t currentDay) const;

    // Days before this one belong to stage 1.
    std::int32_t phase1FinalDay = 0;
    // Days from phase1FinalDay up to before this one belong to stage 2, later days to stage 3.
    std::int32_t phase2FinalDay = 0;
    std::int32_t phase1GrowthDelta = 0;
    std::int32_t phase2GrowthDelta = 0;
    std::int32_t phase3GrowthDelta = 0;
    std::int32_t phase1CapacityDelta = 0;
    std::int32_t phase2CapacityDelta = 0;
    std::int32_t phase3CapacityDelta = 0;
    std::int32_t capacityInterpolationDays = 0;

    // The profile's running game, whose length GetMaxDays reads; set by the chart before it asks
    // for a prediction. Null reads as no game.
    const GameSession* runningGameSession = nullptr;
};

}  // namespace tarnwick
