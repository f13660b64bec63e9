#pragma once

// The forecast "if nothing changes": the days after today played by the nightly rule alone
// (GameSession::ApplyNight with the increments of the current phase, the patients' fraction
// carried), so that its first day is exactly what the coming night computes. Later days go on
// by the same rule, with phase changes ignored; from the second forecast day on, the content's
// "projection" record may add its extra growth and capacity per day (FutureProjectionXmlModel,
// 0 when absent).
//
// The horizon is the day the vaccine reaches 100 % at the pace of the nightly vaccine increment,
// capped by the game's length (the session's history length). On the horizon day itself the game
// is won before patients are counted, so a crossing counts only on the days before it; when the
// vaccine does not get there the cap day counts too.
//
// Of() reads the session as the day it stands on: after the night has been applied, ask it of a
// session already moved to the new day (the chart's snapshot is).

#include "content/NightlyIncrementSet.h"
#include "simulation/SessionValues.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tarnwick {

class FutureProjectionXmlModel;
class GameSession;
class SuggestionOptionXmlModel;

class EpidemicForecast {
public:
    // Days forecast past the game's last day, for a chart that looks beyond it.
    static constexpr std::int32_t EXTRA_DAYS = 10;
    // The longest forecast from one day, whatever length a damaged save gives the game.
    static constexpr std::int32_t MAX_DAYS = 1000;

    // The forecast "if nothing changes" from the session as it stands now.
    static EpidemicForecast Of(const GameSession& session);
    // The same, as if `option` had been taken today (its five effects applied first).
    static EpidemicForecast AfterOption(const GameSession& session,
                                        const SuggestionOptionXmlModel& option);
    // The forecast from `values` on `today`, played night by night with `increments` through
    // `gameLastDay` (the cap of the horizon). `projection` may be null (no extra changes).
    static EpidemicForecast From(std::int32_t today, const SessionValues& values,
                                 const NightlyIncrementSet& increments, std::int32_t gameLastDay,
                                 const FutureProjectionXmlModel* projection);

    std::int32_t Today() const;
    // The day the vaccine reaches 100 % at the current pace, or the game's last day.
    std::int32_t HorizonDay() const;
    // The first day after today on which the forecast patients pass the forecast beds, within
    // the horizon.
    std::optional<std::int32_t> CrossingDay() const;
    // The same, no later than today + `days` (and the horizon).
    std::optional<std::int32_t> CrossingDayWithin(std::int32_t days) const;
    bool IsOverflowWarningOn() const;
    // The forecast patients count and beds of `day` (today's own for today). Days before today
    // read as today; the forecast runs EXTRA_DAYS past the game's last day, and a day beyond
    // that is std::out_of_range.
    std::int32_t PatientsOn(std::int32_t day) const;
    std::int32_t BedsOn(std::int32_t day) const;

private:
    EpidemicForecast(std::int32_t today, const SessionValues& values,
                     const NightlyIncrementSet& increments,
                     const FutureProjectionXmlModel* projection);

    // Plays nights until `day` is forecast.
    void ExtendTo(std::int32_t day);
    const SessionValues& ValuesOn(std::int32_t day) const;

    std::int32_t today_ = 0;
    std::int32_t horizonDay_ = 0;
    // The last day a crossing loses the game: the horizon, or the day before when the vaccine
    // wins on it.
    std::int32_t lastLosableDay_ = 0;
    NightlyIncrementSet increments_;
    const FutureProjectionXmlModel* projection_ = nullptr;
    // Element i holds the values of day today + i.
    std::vector<SessionValues> days_;
};

}  // namespace tarnwick
