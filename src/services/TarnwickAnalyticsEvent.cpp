/*
 * Builds a game event in two steps: the checked event name goes to the base class, then the player
 * id is added, read from AnalyticsManager as the event is constructed.
 */
#include "services/TarnwickAnalyticsEvent.h"

#include "services/AnalyticsManager.h"
#include "services/TarnwickAnalyticsEventParameter.h"

namespace tarnwick {

TarnwickAnalyticsEvent::TarnwickAnalyticsEvent(
    std::shared_ptr<const TarnwickAnalyticsEventName> tarnwickAnalyticsEventName)
    : AnalyticsEvent(std::move(tarnwickAnalyticsEventName)) {
    AddParam(std::make_shared<TarnwickAnalyticsEventParameter>(
                 TarnwickAnalyticsEventParameter::PlayerId),
             AnalyticsManager::GetUserId());
}

}  // namespace tarnwick
