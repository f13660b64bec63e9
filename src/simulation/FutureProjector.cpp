/*
 * Steps patients, growth rate and capacity forward day by day from the session's current values.
 * ProjectWithMethod1 and IsCurvePredictedToOverflow walk the same way: one step at today's growth,
 * then for each later day the growth delta, the capacity delta and another step. The first returns
 * the final count scaled to today's capacity; the second compares the unscaled count with the
 * capacity along the way, so a change to one walk belongs in the other too. No state is kept
 * between calls, but the capacity blend also reads localPlayer.
 */
#include "simulation/FutureProjector.h"

#include "platform/scene/ComponentType.h"
#include "player/LocalPlayer.h"
#include "simulation/GameSession.h"
#include "simulation/WrappingInt32.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarnwick {
namespace {

// (int) of a float, truncating toward zero; NaN gives 0 and values beyond the range its ends.
std::int32_t TruncateToInt(float value) {
    // NaN fails both range tests below, and casting it to an integer is undefined, so it is
    // handled first.
    if (std::isnan(value)) {
        return 0;
    }
    constexpr float LIMIT = 2147483648.0F;
    // The limit is 2^31, one past the largest int32 and exact as a float, hence >=. The lower test
    // is strict because -2^31 itself fits.
    if (value >= LIMIT) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value < -LIMIT) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

// One day's growth. A runaway prediction stops at the largest count instead of wrapping round to
// a small or negative one, which the chart would draw as the curve coming back down.
std::int32_t GrowthStep(std::int32_t patients, std::int32_t growth) {
    // The product is taken in 64 bits, so it cannot overflow before the clamp. The division drops
    // the fraction: 250 patients at 15 percent give 250 + 3750 / 100 = 287.
    const std::int64_t grown =
        std::int64_t{patients} + std::int64_t{patients} * std::int64_t{growth} / 100;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        grown, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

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
    // This first step uses today's growth unchanged and is taken even when the loop does not run.
    // With 200 patients, growth 10 and capacity 1000, it gives 220; if the next day's deltas are 2
    // and 250, growth 12 gives 246 and the capacity is 1250, so the result is 246 * 0.8, cut to
    // 196.
    std::int32_t p = GrowthStep(patients, growth);
    std::int32_t capSum = capacity;
    for (std::int32_t d = WrappingAdd(currentDay, 1); d <= day; ++d) {
        growth = WrappingAdd(growth, GetPredictedGrowthDeltaForDay(d));
        capSum = WrappingAdd(capSum,
                             GetPredictedCapacityDeltaForDayInterpolating(d, currentDay, capacity));
        p = GrowthStep(p, growth);
        // Leaves before ++d would overflow, which is undefined for a signed integer.
        if (d == std::numeric_limits<std::int32_t>::max()) {
            break;
        }
    }
    // The floor of 100 keeps the divisor positive when the projected capacity is small, zero or
    // negative. Below it the scale shrinks: capacity 50 without any increase gives 0.5, not 1.
    const float scale = static_cast<float>(capacity) / std::max(static_cast<float>(capSum), 100.0F);
    return TruncateToInt(scale * static_cast<float>(p));
}

bool FutureProjector::IsCurvePredictedToOverflow(const GameSession* session) const {
    if (session == nullptr) {
        return false;
    }
    const std::int32_t currentDay = session->day;
    const std::int32_t capacity = session->capacity;
    std::int32_t growth = session->growthRate;
    std::int32_t p = GrowthStep(session->GetCurrentPatients(), growth);
    std::int32_t capSum = capacity;
    for (std::int32_t d = WrappingAdd(currentDay, 1); d <= session->maxDays; ++d) {
        growth = WrappingAdd(growth, GetPredictedGrowthDeltaForDay(d));
        capSum = WrappingAdd(capSum,
                             GetPredictedCapacityDeltaForDayInterpolating(d, currentDay, capacity));
        p = GrowthStep(p, growth);
        // Only a count above the capacity is an overflow; an equal one is not. The test first runs
        // for the day after today, so a session already at maxDays gives false.
        if (p > capSum) {
            return true;
        }
        if (d == std::numeric_limits<std::int32_t>::max()) {
            break;
        }
    }
    return false;
}

// The bounds are exclusive and tested in order: with 10 and 20, day 9 is stage 1, day 10 stage 2
// and day 20 stage 3. With both bounds at their default 0, day 0 and later are stage 3.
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
    const float base = currentDay != 0 ? static_cast<float>(currentCapacity / currentDay)
                                       : static_cast<float>(currentCapacity);
    std::int32_t delta = phase3CapacityDelta;
    if (day < phase1FinalDay) {
        delta = phase1CapacityDelta;
    }
    if (day < phase2FinalDay) {
        delta = phase2CapacityDelta;
    }
    // The blend is cut short when the game ends sooner than capacityInterpolationDays. The end
    // comes from GetMaxDays, thus from localPlayer's game and not from a session given to the
    // caller.
    const std::int32_t c =
        std::min(WrappingSubtract(GetMaxDays(currentDay), currentDay), capacityInterpolationDays);
    float result = static_cast<float>(delta);
    // A window of zero or less skips the blend and the division by c. From currentDay + c on, the
    // stage value applies alone.
    if (c > 0 && WrappingAdd(currentDay, c) > day) {
        const float x =
            static_cast<float>(WrappingSubtract(day, currentDay)) / static_cast<float>(c);
        // The stage value's weight grows linearly with the day. At day 10 with capacity 1000 the
        // average is 100; with a window of 4 days and a stage value of 50, day 12 has x = 0.5 and
        // gets 25 + 50 = 75.
        result = x * static_cast<float>(delta) + base * (1.0F - x);
    }
    return TruncateToInt(result);
}

std::int32_t FutureProjector::GetMaxDays(std::int32_t currentDay) const {
    if (localPlayer != nullptr && localPlayer->HasSession()) {
        // Taking the larger value keeps the days left from being negative when the current day is
        // past the game's length.
        return std::max(currentDay, localPlayer->gameSession->maxDays);
    }
    return std::max(currentDay, GameSession::INITIAL_MAX_DAYS);
}

}  // namespace tarnwick
