/*
 * Checks a parameter name against the accepted constants. The constructor goes through
 * SetParameter, so both ways in share the same check. A new constant must also join the list in
 * the loop, or it ends as Undefined.
 */
#include "services/TarnwickAnalyticsEventParameter.h"

#include "platform/log/Log.h"

namespace tarnwick {

TarnwickAnalyticsEventParameter::TarnwickAnalyticsEventParameter(std::string_view eventParameter) {
    SetParameter(eventParameter);
}

void TarnwickAnalyticsEventParameter::SetParameter(std::string_view eventParameter) {
    for (const char* accepted : {TotGamesPlayed, GameCurrentDay, PlayerId}) {
        if (eventParameter == accepted) {
            EventParameter = accepted;
            return;
        }
    }
    EventParameter = Undefined;
    engine::Log::Error("TarnwickAnalyticsEventParameter - event parameter:{} is not defined!",
                       eventParameter);
}

}  // namespace tarnwick
