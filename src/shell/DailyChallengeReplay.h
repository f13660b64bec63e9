#pragma once

// Replays a daily challenge's code on the rules alone: a new daily game of the code's date on a
// view of its own, where each day the code's choice picks the advisor among the three offered and
// the option of its suggestion, with no screen, frame or save. The game must end exactly when the
// code's days run out; anything else (an index past what was offered, a game that ends early or
// goes on) is a code that does not fit its game, refused with a DailyCodeError saying where.
//
// The content must be loaded, and no other game may be running on the event bus meanwhile.

#include "simulation/DailyChallenge.h"

#include <cstdint>
#include <string>

namespace tarnwick {

// How a replayed daily game ended.
struct DailyChallengeOutcome {
    std::int32_t dayNumber = 0;
    // DailyChallengeResultData's outcome kinds.
    std::int32_t outcome = 0;
    // The day on which the game ended.
    std::int32_t day = 0;
    std::int32_t money = 0;
    std::int32_t publicOpinion = 0;
    std::int32_t capacity = 0;
    std::int32_t patients = 0;
    std::int32_t growthRate = 0;
    std::int32_t vaccineDevelopment = 0;
    // The code the replayed game makes, grouped as the game shows it.
    std::string code;
};

class DailyChallengeReplay {
public:
    // DailyCodeError when the choices do not fit the game.
    static DailyChallengeOutcome Replay(const DailyCodeContent& content);
    // The outcome in a few lines for a person: how it ended and why, the days survived, the
    // final values.
    static std::string Describe(const DailyChallengeOutcome& outcome);
};

}  // namespace tarnwick
