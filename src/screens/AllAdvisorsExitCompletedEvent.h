#pragma once

#include "foundation/EventObject.h"

#include <memory>

namespace tarnwick {

// The advisors screen has closed after the player chose a card; the advisors manager keeps the
// choice.
class AllAdvisorsExitCompletedEvent : public EventObject {
public:
    static constexpr const char* EVENT_NAME = "AllAdvisorsExitCompletedEvent";

    AllAdvisorsExitCompletedEvent() : EventObject(EVENT_NAME) {}

    static std::shared_ptr<AllAdvisorsExitCompletedEvent> CreateInstance() {
        return std::make_shared<AllAdvisorsExitCompletedEvent>();
    }
};

}  // namespace tarnwick
