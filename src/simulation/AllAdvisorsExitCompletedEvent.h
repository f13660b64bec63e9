#pragma once

#include "foundation/EventObject.h"

#include <memory>
#include <utility>

namespace tarnwick {

class AdvisorXmlModel;

// The advisors screen has closed after the player chose a card; the advisors manager keeps the
// choice, which the event also carries.
class AllAdvisorsExitCompletedEvent : public EventObject {
public:
    static constexpr const char* EVENT_NAME = "AllAdvisorsExitCompletedEvent";

    AllAdvisorsExitCompletedEvent() : EventObject(EVENT_NAME) {}

    static std::shared_ptr<AllAdvisorsExitCompletedEvent> CreateInstance() {
        return std::make_shared<AllAdvisorsExitCompletedEvent>();
    }
    static std::shared_ptr<AllAdvisorsExitCompletedEvent> CreateInstance(
        std::shared_ptr<const AdvisorXmlModel> selectedAdvisor) {
        auto event = std::make_shared<AllAdvisorsExitCompletedEvent>();
        event->selectedAdvisor = std::move(selectedAdvisor);
        return event;
    }

    std::shared_ptr<const AdvisorXmlModel> selectedAdvisor;
};

}  // namespace tarnwick
