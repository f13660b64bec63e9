/*
 * Checks an event name against the accepted constants by content and stores the matching constant,
 * not the caller's view. "winGame" differs from "WinGame" in case, so it becomes Undefined and is
 * logged.
 */
#include "services/TarnwickAnalyticsEventName.h"

#include "platform/log/Log.h"

namespace tarnwick {

TarnwickAnalyticsEventName::TarnwickAnalyticsEventName(std::string_view eventName) {
    SetEvent(eventName);
}

void TarnwickAnalyticsEventName::SetEvent(std::string_view eventName) {
    for (const char* accepted :
         {StartNewGame, QuitGame, WinGame, LoseGamePatients, LoseGameMoney, LoseGamePubOp}) {
        if (eventName == accepted) {
            EventName = accepted;
            return;
        }
    }
    EventName = Undefined;
    engine::Log::Error("TarnwickAnalyticsEventName - event name:{} is not defined!", eventName);
}

}  // namespace tarnwick
