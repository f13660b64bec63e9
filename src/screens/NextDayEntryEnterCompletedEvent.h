/*
 * Tells listeners, without any further data, that the next-day summary is fully in place;
 * NextDayEntry broadcasts it from the callback of its enter recipe.
 */
#pragma once

#include "foundation/EventObject.h"

#include <memory>

namespace tarnwick {

// The next-day summary has finished its entrance.
class NextDayEntryEnterCompletedEvent : public EventObject {
public:
    static constexpr const char* EVENT_NAME = "NextDayEntryEnterCompletedEvent";

    NextDayEntryEnterCompletedEvent() : EventObject(EVENT_NAME) {}

    static std::shared_ptr<NextDayEntryEnterCompletedEvent> CreateInstance() {
        auto event = std::make_shared<NextDayEntryEnterCompletedEvent>();
        return event;
    }
};

}  // namespace tarnwick
