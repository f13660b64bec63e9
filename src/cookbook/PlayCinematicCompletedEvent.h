/*
 * Defines the event that tells listeners which cinematic has finished, carrying a reference to its
 * menu.
 */
#pragma once

#include "foundation/EventObject.h"
#include "platform/core/Ref.h"

#include <memory>
#include <utility>

namespace tarnwick {

class CinematicMenu;

// A cinematic's recipe has ended (or the player skipped it).
class PlayCinematicCompletedEvent : public EventObject {
public:
    static constexpr const char* EVENT_NAME = "PlayCinematicCompletedEvent";

    PlayCinematicCompletedEvent() : EventObject(EVENT_NAME) {}

    // The constructor leaves `cinematicMenu` unset, so this fills it before handing the event out.
    // The reference is taken by value and moved in, which spares a second copy.
    static std::shared_ptr<PlayCinematicCompletedEvent> CreateInstance(
        engine::Ref<CinematicMenu> cinematicMenu) {
        auto event = std::make_shared<PlayCinematicCompletedEvent>();
        event->cinematicMenu = std::move(cinematicMenu);
        return event;
    }

    engine::Ref<CinematicMenu> cinematicMenu;
};

}  // namespace tarnwick
