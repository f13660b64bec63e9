#pragma once

#include <string>

namespace tarnwick {

// The name a parameter of an analytics event is sent under.
class AnalyticsEventParameter {
public:
    static constexpr const char* Undefined = "Undefined";

    virtual ~AnalyticsEventParameter() = default;

    std::string EventParameter = Undefined;
};

}  // namespace tarnwick
