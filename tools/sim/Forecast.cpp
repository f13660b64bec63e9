// The forecast here is the heuristic's own projection ("if nothing changes": the tuning's nightly
// increments, no beds added), looked at as far as the game's last planned day for the warning.

#include "Forecast.h"

#include "Heuristic.h"
#include "simulation/GameSession.h"

#include <algorithm>

namespace tarnwick::sim {

std::optional<std::int32_t> ForecastCrossingDay(const GameSession& session,
                                                const SuggestionOptionXmlModel* option, int days) {
    return Heuristic::ProjectedCrossingDay(session, option, days);
}

bool IsForecastWarningOn(const GameSession& session) {
    return ForecastCrossingDay(session, nullptr, std::max(1, session.maxDays - session.day))
        .has_value();
}

}  // namespace tarnwick::sim
