#pragma once

// The chart's entry point to the forecast (EpidemicForecast): the predicted patients of the
// dashed curve and whether the curve passes the beds within the horizon. The forecast follows
// the nightly rule; the extra changes per predicted day come from the content's "projection"
// record, not from this component. Predicted patients are scaled by today's capacity over the
// forecast beds, because the chart draws the capacity as a fixed line.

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

    // Predicted (scaled) patients of chart day `day`, the entry that holds the count of game day
    // `day` + 1; 0 without a session.
    std::int32_t GetPredictedPatients(std::int32_t day, const GameSession* session) const;
    // Whether the forecast passes the beds within its horizon; false without a session.
    bool IsCurvePredictedToOverflow(const GameSession* session) const;
    // The game day the forecast's warning looks up to (the vaccine's arrival, or the game's last
    // day); 0 without a session.
    std::int32_t GetHorizonDay(const GameSession* session) const;
    // The content's extra growth rate change and capacity of predicted game day `day`.
    std::int32_t GetPredictedGrowthDeltaForDay(std::int32_t day) const;
    std::int32_t GetPredictedCapacityDeltaForDay(std::int32_t day) const;
    // The history length of the running game, at least `currentDay`.
    std::int32_t GetMaxDays(std::int32_t currentDay) const;

    // The profile's running game, whose length GetMaxDays reads; set by the chart before it asks
    // for a prediction. Null reads as no game.
    const GameSession* runningGameSession = nullptr;
};

}  // namespace tarnwick
