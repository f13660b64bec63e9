#pragma once

// The heuristic bot's judgement, which the plans' other rules fall back on and break their ties
// with: what each offered advisor is worth today and what each option of a suggestion scores.

#include "simulation/IAdvisorSpawnPolicy.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace tarnwick {
class GameSession;
class LocalPlayer;
class SuggestionXmlModel;
}  // namespace tarnwick

namespace tarnwick::sim {

class Heuristic {
public:
    Heuristic();
    ~Heuristic();
    Heuristic(const Heuristic&) = delete;
    Heuristic& operator=(const Heuristic&) = delete;

    // Forgets the scores of the day before: once a day, before the day's first valuation.
    void StartDay();
    // Of the advisors at `candidates` (indices into `advisors`, not empty), the one whose
    // suggestions are worth most now; the first of them on a tie.
    std::size_t BestAdvisor(const LocalPlayer& player, const AdvisorList& advisors,
                            const std::vector<std::size_t>& candidates);
    // Of the shown options at `candidates` (indices, not empty), the one that scores best; the
    // first of them on a tie.
    std::size_t BestOption(const GameSession& session, const SuggestionXmlModel& suggestion,
                           const std::vector<std::size_t>& candidates) const;

private:
    class Valuation;
    std::unique_ptr<Valuation> valuation_;
};

}  // namespace tarnwick::sim
