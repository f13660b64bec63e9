#pragma once

#include "foundation/EventObject.h"

#include <memory>
#include <utility>

namespace tarnwick {

class SuggestionOptionXmlModel;

// The suggestion screen has closed after the player picked one of its two options.
class SuggestionEntryExitCompletedEvent : public EventObject {
public:
    static constexpr const char* EVENT_NAME = "SuggestionEntryExitCompletedEvent";

    SuggestionEntryExitCompletedEvent() : EventObject(EVENT_NAME) {}

    static std::shared_ptr<SuggestionEntryExitCompletedEvent> CreateInstance(
        std::shared_ptr<const SuggestionOptionXmlModel> selectedSuggestionOption) {
        auto event = std::make_shared<SuggestionEntryExitCompletedEvent>();
        event->selectedSuggestionOption = std::move(selectedSuggestionOption);
        return event;
    }

    std::shared_ptr<const SuggestionOptionXmlModel> selectedSuggestionOption;
};

}  // namespace tarnwick
