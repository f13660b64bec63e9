#pragma once

// What the plans' forecast rules and the run's warning figures read of the forecast of patients
// against beds, in one place so that every reader sees the same forecast.

#include <cstdint>
#include <optional>

namespace tarnwick {
class GameSession;
class SuggestionOptionXmlModel;
}  // namespace tarnwick

namespace tarnwick::sim {

// The first day on which the forecast's patients pass the beds, if it comes within `days` days
// of today; `option`, when given, is taken first.
std::optional<std::int32_t> ForecastCrossingDay(const GameSession& session,
                                                const SuggestionOptionXmlModel* option, int days);

// Whether the chart would show its overflow warning today.
bool IsForecastWarningOn(const GameSession& session);

}  // namespace tarnwick::sim
