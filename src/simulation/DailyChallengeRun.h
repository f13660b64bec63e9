#pragma once

// The daily challenge a session is playing: its day, its seed and the choices made so far, which
// the session writes into its save and which make the game's code at its end.

#include "simulation/DailyChallenge.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tarnwick {

class AdvisorXmlModel;
class SuggestionXmlModel;

class DailyChallengeRun {
public:
    explicit DailyChallengeRun(std::int32_t dayNumberOfGame)
        : dayNumber(dayNumberOfGame), seed(DailyChallenge::SeedOfDay(dayNumberOfGame)) {}

    std::string Code() const { return DailyChallenge::EncodeCode({dayNumber, choices}); }

    std::int32_t dayNumber;
    std::uint64_t seed;
    std::vector<std::int32_t> choices;
    // The advisor chosen last, whom the next day's offer leaves out; none before the first
    // choice. Kept in the save, since a restart must not forget it and change the offer.
    std::shared_ptr<const AdvisorXmlModel> previousAdvisor;
    // Today's chosen advisor among the three offered, until its option is chosen; -1 before.
    std::int32_t pendingAdvisorIndex = -1;
    // The suggestion the chosen advisor presents today.
    std::shared_ptr<const SuggestionXmlModel> pendingSuggestion;
    // Draws a resumed game's generators skip when they are made (DailyChallengeData's count), and
    // the suggestion bags' logs to replay (DailyChallengeData's suggestionDraws).
    std::int32_t advisorDrawsToSkip = 0;
    std::vector<std::int32_t> suggestionDrawsToSkip;
};

}  // namespace tarnwick
