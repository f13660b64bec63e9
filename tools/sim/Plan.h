#pragma once

// How a bot plays, written ADVISOR/OPTION[/ignore=ID]: one rule picks the day's advisor among
// the three offered, one picks the option of the suggestion that advisor presents, and the bot
// may never hear one advisor. "random" and "heuristic" alone stand for random/random and
// heuristic/heuristic.
//
// Advisor rules: random; heuristic; forecast[=DAYS]; prefer=ID. Option rules: random; heuristic;
// forecast[=DAYS]; first; second; cheapest; lowgrowth; vaccine. What each rule does is
// PlanStrategy's to say.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarnwick::sim {

struct Plan {
    enum class AdvisorKind { Random, Heuristic, Forecast, Prefer };
    enum class OptionKind {
        Random,
        Heuristic,
        Forecast,
        First,
        Second,
        Cheapest,
        LowGrowth,
        Vaccine
    };

    // Days a forecast rule looks ahead when its plan gives none.
    static constexpr int DEFAULT_FORECAST_DAYS = 10;
    // The longest look ahead a plan may ask for: as long as a simulated game may last.
    static constexpr int MAX_FORECAST_DAYS = 1000;

    struct AdvisorRule {
        AdvisorKind kind = AdvisorKind::Heuristic;
        // How far the forecast rule looks for the crossing of the beds.
        int forecastDays = DEFAULT_FORECAST_DAYS;
        // The advisor the prefer rule takes whenever it is offered.
        std::int32_t preferredId = 0;

        bool operator==(const AdvisorRule&) const = default;
    };

    struct OptionRule {
        OptionKind kind = OptionKind::Heuristic;
        // How far the forecast rule looks for the crossing of the beds.
        int forecastDays = DEFAULT_FORECAST_DAYS;

        bool operator==(const OptionRule&) const = default;
    };

    AdvisorRule advisor;
    OptionRule option;
    // The advisor the bot never hears.
    std::optional<std::int32_t> ignoredId;

    bool operator==(const Plan&) const = default;
};

// std::invalid_argument, whose message names what is wrong, for anything but a plan.
Plan ParsePlan(std::string_view text);

// The plan in its full written form, shorthands spelled out: ParsePlan gives it back.
std::string PlanText(const Plan& plan);

}  // namespace tarnwick::sim
