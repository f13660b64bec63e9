/*
 * Tells subscribers which advisor card has finished its exit, whether selected or discarded;
 * AdvisorsMenu releases the card on it.
 */
#pragma once

#include "foundation/EventObject.h"
#include "platform/core/Ref.h"

#include <memory>
#include <utility>

namespace tarnwick {

class AdvisorEntry;

// An advisor card has finished leaving the screen.
class AdvisorEntryExitCompletedEvent : public EventObject {
public:
    static constexpr const char* EVENT_NAME = "AdvisorEntryExitCompletedEvent";

    AdvisorEntryExitCompletedEvent() : EventObject(EVENT_NAME) {}

    static std::shared_ptr<AdvisorEntryExitCompletedEvent> CreateInstance(
        engine::Ref<AdvisorEntry> advisorEntry) {
        auto event = std::make_shared<AdvisorEntryExitCompletedEvent>();
        event->advisorEntry = std::move(advisorEntry);
        return event;
    }

    // The same event serves both kinds of exit, so a receiver that needs the chosen card must
    // remember it from AdvisorSelectedEvent.
    engine::Ref<AdvisorEntry> advisorEntry;
};

}  // namespace tarnwick
