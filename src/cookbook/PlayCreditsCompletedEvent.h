#pragma once

#include "foundation/EventObject.h"
#include "platform/core/Ref.h"

#include <memory>
#include <utility>

namespace tarnwick {

class CreditsMenu;

// The credits have rolled to their end, or the player left them.
class PlayCreditsCompletedEvent : public EventObject {
public:
    static constexpr const char* EVENT_NAME = "PlayCreditsCompletedEvent";

    PlayCreditsCompletedEvent() : EventObject(EVENT_NAME) {}

    static std::shared_ptr<PlayCreditsCompletedEvent> CreateInstance(
        engine::Ref<CreditsMenu> creditsMenu) {
        auto event = std::make_shared<PlayCreditsCompletedEvent>();
        event->creditsMenu = std::move(creditsMenu);
        return event;
    }

    engine::Ref<CreditsMenu> creditsMenu;
};

}  // namespace tarnwick
