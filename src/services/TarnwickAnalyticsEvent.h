#pragma once

#include "services/AnalyticsEvent.h"
#include "services/TarnwickAnalyticsEventName.h"

#include <memory>

namespace tarnwick {

// A game event: it carries the installation's "PlayerId" from the start.
class TarnwickAnalyticsEvent : public AnalyticsEvent {
public:
    explicit TarnwickAnalyticsEvent(
        std::shared_ptr<const TarnwickAnalyticsEventName> tarnwickAnalyticsEventName);
};

}  // namespace tarnwick
