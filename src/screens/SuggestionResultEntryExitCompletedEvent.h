#pragma once

#include "foundation/EventObject.h"

#include <memory>

namespace tarnwick {

// The outcome of the picked option has been shown and its screen has closed.
class SuggestionResultEntryExitCompletedEvent : public EventObject {
public:
    static constexpr const char* EVENT_NAME = "SuggestionResultEntryExitCompletedEvent";

    SuggestionResultEntryExitCompletedEvent() : EventObject(EVENT_NAME) {}

    static std::shared_ptr<SuggestionResultEntryExitCompletedEvent> CreateInstance() {
        return std::make_shared<SuggestionResultEntryExitCompletedEvent>();
    }
};

}  // namespace tarnwick
