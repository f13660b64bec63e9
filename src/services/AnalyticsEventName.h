#pragma once

#include <string>

namespace tarnwick {

// The name an analytics event is sent under.
class AnalyticsEventName {
public:
    static constexpr const char* Undefined = "Undefined";

    virtual ~AnalyticsEventName() = default;

    std::string EventName = Undefined;
};

}  // namespace tarnwick
