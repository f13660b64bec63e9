/*
 * Carries the news that an outcome screen is fully in: CreateInstance makes a shared event under a
 * fixed name and attaches the screen for listeners to read.
 */
#pragma once

#include "foundation/EventObject.h"
#include "platform/core/Ref.h"

#include <memory>
#include <utility>

namespace tarnwick {

class SuggestionResultEntry;

// The outcome screen has finished its entrance.
class SuggestionResultEntryEnterCompletedEvent : public EventObject {
public:
    static constexpr const char* EVENT_NAME = "SuggestionResultEntryEnterCompletedEvent";

    SuggestionResultEntryEnterCompletedEvent() : EventObject(EVENT_NAME) {}

    static std::shared_ptr<SuggestionResultEntryEnterCompletedEvent> CreateInstance(
        engine::Ref<SuggestionResultEntry> suggestionResultEntry) {
        auto event = std::make_shared<SuggestionResultEntryEnterCompletedEvent>();
        event->suggestionResultEntry = std::move(suggestionResultEntry);
        return event;
    }

    // Filled in by CreateInstance; an event made through the constructor alone keeps a default
    // reference.
    engine::Ref<SuggestionResultEntry> suggestionResultEntry;
};

}  // namespace tarnwick
