#pragma once

// The bot that plays a plan (Plan.h). Its advisor rules:
//   random      any offered advisor, drawn from the game's bot random numbers;
//   heuristic   the heuristic bot's pick;
//   forecast    when the forecast passes the beds within its days, the commander, the doctor or
//               the press officer, whichever is offered first in that order; else the treasurer
//               when money is low or the press officer when opinion is low; else the lab
//               scientist; else the heuristic's pick;
//   prefer=ID   that advisor whenever offered, else the heuristic's pick.
// Its option rules:
//   random, heuristic as above; first, second; cheapest (least money spent, an income counting
//   as a negative cost), lowgrowth (lowest growth effect), vaccine (most vaccine) and forecast
//   (the option that puts the forecast's crossing of the beds latest, none within its days being
//   latest of all), each with its ties broken by the heuristic.
// A plan that ignores an advisor never takes it: when a rule picks it, the heuristic picks among
// the others offered (the ignored advisor is taken only on a day when nobody else is offered).

#include "Heuristic.h"
#include "Plan.h"
#include "Strategy.h"

#include <cstdint>
#include <optional>

namespace tarnwick::sim {

class PlanStrategy : public Strategy {
public:
    explicit PlanStrategy(const Plan& plan);

    std::size_t ChooseAdvisor(const LocalPlayer& player, const AdvisorList& advisors,
                              engine::RandomEngine& random) override;
    std::size_t ChooseOption(const GameSession& session, const SuggestionXmlModel& suggestion,
                             engine::RandomEngine& random) override;

    // Money under this sends the forecast rule to the treasurer.
    static constexpr std::int32_t LOW_MONEY = 150;
    // Public opinion under this sends the forecast rule to the press officer.
    static constexpr std::int32_t LOW_PUBLIC_OPINION = 25;

private:
    // The advisor rule's own pick, an index into `advisors`; none when what it wants is not
    // offered.
    std::optional<std::size_t> RulePick(const LocalPlayer& player, const AdvisorList& advisors,
                                        engine::RandomEngine& random);
    std::optional<std::size_t> ForecastPick(const GameSession& session,
                                            const AdvisorList& advisors) const;

    Plan plan_;
    Heuristic heuristic_;
};

}  // namespace tarnwick::sim
