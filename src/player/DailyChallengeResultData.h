#pragma once

#include "foundation/GameData.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tarnwick {

// The last daily challenge the player finished: the menu tells whether today's was played and
// how it ended. An empty `date` means none was ever finished.
class DailyChallengeResultData : public GameData {
public:
    // How a daily game ended.
    static constexpr std::int32_t WON = 1;
    static constexpr std::int32_t LOST_PATIENTS = 2;
    static constexpr std::int32_t LOST_MONEY = 3;
    static constexpr std::int32_t LOST_PUBLIC_OPINION = 4;

    bool operator==(const DailyChallengeResultData&) const = default;

    // "YYYY-MM-DD" on the UTC calendar.
    std::optional<std::string> date;
    std::int32_t outcome = 0;
    // The day on which the game ended.
    std::int32_t day = 0;
    // The game's code (DailyChallenge::EncodeCode).
    std::optional<std::string> code;
};

}  // namespace tarnwick
