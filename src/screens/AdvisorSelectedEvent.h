/*
 * Carries the tapped card to its whole row, to AdvisorsMenu and to AdvisorsManager, which each
 * react on their own.
 */
#pragma once

#include "foundation/EventObject.h"
#include "platform/core/Ref.h"

#include <memory>
#include <utility>

namespace tarnwick {

class AdvisorEntry;

// The player tapped an advisor card.
class AdvisorSelectedEvent : public EventObject {
public:
    static constexpr const char* EVENT_NAME = "AdvisorSelectedEvent";

    AdvisorSelectedEvent() : EventObject(EVENT_NAME) {}

    static std::shared_ptr<AdvisorSelectedEvent> CreateInstance(
        engine::Ref<AdvisorEntry> advisorEntrySelected) {
        auto event = std::make_shared<AdvisorSelectedEvent>();
        event->advisorEntrySelected = std::move(advisorEntrySelected);
        return event;
    }

    // Receivers compare this with themselves or read its advisor; they check Get() for null, as
    // the Ref may not resolve.
    engine::Ref<AdvisorEntry> advisorEntrySelected;
};

}  // namespace tarnwick
