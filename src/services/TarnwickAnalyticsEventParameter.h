#pragma once

#include "services/AnalyticsEventParameter.h"

#include <string_view>

namespace tarnwick {

// The three parameter names the game sends; any other name is sent as "Undefined" after an
// error log.
class TarnwickAnalyticsEventParameter : public AnalyticsEventParameter {
public:
    static constexpr const char* PlayerId = "PlayerId";
    static constexpr const char* TotGamesPlayed = "TotGamesPlayed";
    static constexpr const char* GameCurrentDay = "GameCurrentDay";

    explicit TarnwickAnalyticsEventParameter(std::string_view eventParameter);

    // Names are matched exactly, letter case included.
    void SetParameter(std::string_view eventParameter);
};

}  // namespace tarnwick
