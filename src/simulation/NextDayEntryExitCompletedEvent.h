#pragma once

#include "foundation/EventObject.h"

#include <memory>

namespace tarnwick {

// The player confirmed the next-day summary and it has closed.
class NextDayEntryExitCompletedEvent : public EventObject {
public:
    static constexpr const char* EVENT_NAME = "NextDayEntryExitCompletedEvent";

    NextDayEntryExitCompletedEvent() : EventObject(EVENT_NAME) {}

    static std::shared_ptr<NextDayEntryExitCompletedEvent> CreateInstance() {
        return std::make_shared<NextDayEntryExitCompletedEvent>();
    }
};

}  // namespace tarnwick
