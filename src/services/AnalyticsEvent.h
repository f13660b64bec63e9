#pragma once

#include "platform/analytics/Analytics.h"
#include "services/AnalyticsEventName.h"
#include "services/AnalyticsEventParameter.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tarnwick {

// An event name with its parameters, built, sent once and dropped by its sender. Parameters are
// keyed by their objects: two objects of one name are two entries, which ConvertParams refuses.
class AnalyticsEvent {
public:
    explicit AnalyticsEvent(std::shared_ptr<const AnalyticsEventName> eventName);
    virtual ~AnalyticsEvent() = default;

    // A second add with the same key object replaces its value and keeps its place.
    void AddParam(std::shared_ptr<const AnalyticsEventParameter> key, std::string content);
    // The parameters by name, in the order added; throws std::invalid_argument when two keys
    // share a name.
    engine::AnalyticsParameters ConvertParams() const;
    // Hands the event to the analytics service, which keeps it until the next flush; an event
    // whose parameters cannot be converted is not logged.
    void Log() const;
    // Log(), then flushes.
    void Send() const;

    std::shared_ptr<const AnalyticsEventName> eventName;
    std::vector<std::pair<std::shared_ptr<const AnalyticsEventParameter>, std::string>> eventParams;
};

}  // namespace tarnwick
