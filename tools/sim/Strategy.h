#pragma once

// The bots that stand in for the player's taps: each day one picks an advisor among the
// session's three and then one option of the suggestion that advisor presents. Every bot plays a
// plan (Plan.h, PlanStrategy.h).

#include "platform/random/RandomEngine.h"
#include "simulation/IAdvisorSpawnPolicy.h"

#include <cstddef>
#include <memory>
#include <string>

namespace tarnwick {
class GameSession;
class LocalPlayer;
class SuggestionOptionXmlModel;
class SuggestionXmlModel;
}  // namespace tarnwick

namespace tarnwick::sim {

class Strategy {
public:
    virtual ~Strategy() = default;

    // An index into `advisors`, which is never empty.
    virtual std::size_t ChooseAdvisor(const LocalPlayer& player, const AdvisorList& advisors,
                                      engine::RandomEngine& random) = 0;
    // An index among the options the suggestion screen shows (the first two).
    virtual std::size_t ChooseOption(const GameSession& session,
                                     const SuggestionXmlModel& suggestion,
                                     engine::RandomEngine& random) = 0;
};

// The options a player can pick: the screen shows at most the first two.
std::size_t ShownOptionCount(const SuggestionXmlModel& suggestion);

// The bot that plays `plan` (ADVISOR/OPTION[/ignore=ID], or random or heuristic alone);
// std::invalid_argument, naming what is wrong, for anything else.
std::unique_ptr<Strategy> MakeStrategy(const std::string& plan);

}  // namespace tarnwick::sim
