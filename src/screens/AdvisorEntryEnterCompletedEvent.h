/*
 * Tells subscribers which advisor card has finished entering; AdvisorEntry broadcasts it when the
 * entrance recipe completes.
 */
#pragma once

#include "foundation/EventObject.h"
#include "platform/core/Ref.h"

#include <memory>
#include <utility>

namespace tarnwick {

class AdvisorEntry;

// An advisor card has finished its entrance.
class AdvisorEntryEnterCompletedEvent : public EventObject {
public:
    static constexpr const char* EVENT_NAME = "AdvisorEntryEnterCompletedEvent";

    AdvisorEntryEnterCompletedEvent() : EventObject(EVENT_NAME) {}

    static std::shared_ptr<AdvisorEntryEnterCompletedEvent> CreateInstance(
        engine::Ref<AdvisorEntry> advisorEntry) {
        auto event = std::make_shared<AdvisorEntryEnterCompletedEvent>();
        event->advisorEntry = std::move(advisorEntry);
        return event;
    }

    // Filled by CreateInstance; an event built with the constructor alone has a default Ref, so
    // check Get() for null before use.
    engine::Ref<AdvisorEntry> advisorEntry;
};

}  // namespace tarnwick
