#pragma once

#include "foundation/GameData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

// A daily challenge in progress, inside the saved game. An empty `date` means an ordinary game.
// The draw counts let a resumed daily game's generators continue where they were at the save,
// so a restart neither re-rolls nor changes the game.
class DailyChallengeData : public GameData {
public:
    bool operator==(const DailyChallengeData&) const = default;

    // "YYYY-MM-DD" on the UTC calendar.
    std::optional<std::string> date;
    // One per day played (DailyChallenge's choice values).
    std::vector<std::int32_t> choices;
    // The advisor chosen on the last day played, whom the next day's offer leaves out; 0 before
    // the first choice.
    std::int32_t previousAdvisorId = 0;
    // Advisors drawn from the current phase's bag.
    std::int32_t advisorDraws = 0;
    // What was done to each advisor's bag of suggestions, advisors in registration order: the
    // length of the advisor's log, then the log (0 for a draw, a suggestion's id for that
    // suggestion put back into the bag).
    std::vector<std::int32_t> suggestionDraws;
};

}  // namespace tarnwick
