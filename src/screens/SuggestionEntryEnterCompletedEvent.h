/*
 * Carries the entry whose entrance has ended to the handlers of this event.
 * SuggestionEntry::PlayEnterRecipe creates it through CreateInstance and broadcasts it when the
 * enter recipe completes.
 */
#pragma once

#include "foundation/EventObject.h"
#include "platform/core/Ref.h"

#include <memory>
#include <utility>

namespace tarnwick {

class SuggestionEntry;

// The suggestion screen has finished its entrance.
class SuggestionEntryEnterCompletedEvent : public EventObject {
public:
    static constexpr const char* EVENT_NAME = "SuggestionEntryEnterCompletedEvent";

    // Public because std::make_shared in CreateInstance needs it; an event built directly has no
    // entry set.
    SuggestionEntryEnterCompletedEvent() : EventObject(EVENT_NAME) {}

    static std::shared_ptr<SuggestionEntryEnterCompletedEvent> CreateInstance(
        engine::Ref<SuggestionEntry> suggestionEntry) {
        auto event = std::make_shared<SuggestionEntryEnterCompletedEvent>();
        event->suggestionEntry = std::move(suggestionEntry);
        return event;
    }

    engine::Ref<SuggestionEntry> suggestionEntry;
};

}  // namespace tarnwick
