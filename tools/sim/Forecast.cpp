/*
 * Answers two questions about the forecast of patients against beds, building a fresh
 * EpidemicForecast from the session on every call, so each answer reflects the session as it
 * stands at that moment.
 */
#include "Forecast.h"

#include "simulation/EpidemicForecast.h"

namespace tarnwick::sim {

std::optional<std::int32_t> ForecastCrossingDay(const GameSession& session,
                                                const SuggestionOptionXmlModel* option, int days) {
    const EpidemicForecast forecast = option != nullptr
                                          ? EpidemicForecast::AfterOption(session, *option)
                                          : EpidemicForecast::Of(session);
    return forecast.CrossingDayWithin(days);
}

bool IsForecastWarningOn(const GameSession& session) {
    return EpidemicForecast::Of(session).IsOverflowWarningOn();
}

}  // namespace tarnwick::sim
