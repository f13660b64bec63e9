/*
 * Announces that the outcome of a picked option is done with, carrying a result entry and the
 * selected option when the sender supplies them.
 */
#pragma once

#include "foundation/EventObject.h"
#include "platform/core/Ref.h"

#include <memory>
#include <utility>

namespace tarnwick {

class SuggestionOptionXmlModel;
class SuggestionResultEntry;

// The outcome of the picked option has been shown and its screen has closed.
class SuggestionResultEntryExitCompletedEvent : public EventObject {
public:
    static constexpr const char* EVENT_NAME = "SuggestionResultEntryExitCompletedEvent";

    SuggestionResultEntryExitCompletedEvent() : EventObject(EVENT_NAME) {}

    // Leaves both payload fields at their defaults, so the option is null; both overloads send the
    // same event name, so a listener cannot tell them apart by it.
    static std::shared_ptr<SuggestionResultEntryExitCompletedEvent> CreateInstance() {
        return std::make_shared<SuggestionResultEntryExitCompletedEvent>();
    }
    static std::shared_ptr<SuggestionResultEntryExitCompletedEvent> CreateInstance(
        engine::Ref<SuggestionResultEntry> suggestionResultEntry,
        std::shared_ptr<const SuggestionOptionXmlModel> selectedSuggestionOptionXmlModel) {
        // The constructor takes no payload, so the fields are moved in afterwards, before the
        // event is handed out.
        auto event = std::make_shared<SuggestionResultEntryExitCompletedEvent>();
        event->suggestionResultEntry = std::move(suggestionResultEntry);
        event->selectedSuggestionOptionXmlModel = std::move(selectedSuggestionOptionXmlModel);
        return event;
    }

    engine::Ref<SuggestionResultEntry> suggestionResultEntry;
    std::shared_ptr<const SuggestionOptionXmlModel> selectedSuggestionOptionXmlModel;
};

}  // namespace tarnwick
