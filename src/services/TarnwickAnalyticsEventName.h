#pragma once

#include "services/AnalyticsEventName.h"

#include <string_view>

namespace tarnwick {

// The six event names the game sends; any other name is sent as "Undefined" after an error log.
class TarnwickAnalyticsEventName : public AnalyticsEventName {
public:
    static constexpr const char* StartNewGame = "StartNewGame";
    static constexpr const char* QuitGame = "QuitGame";
    static constexpr const char* WinGame = "WinGame";
    static constexpr const char* LoseGamePatients = "LoseGamePatients";
    static constexpr const char* LoseGameMoney = "LoseGameMoney";
    static constexpr const char* LoseGamePubOp = "LoseGamePubOp";

    explicit TarnwickAnalyticsEventName(std::string_view eventName);

    // Names are matched exactly, letter case included.
    void SetEvent(std::string_view eventName);
};

}  // namespace tarnwick
