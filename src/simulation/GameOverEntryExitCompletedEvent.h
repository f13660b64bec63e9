#pragma once

#include "foundation/EventObject.h"

#include <memory>

namespace tarnwick {

// The victory or defeat screen has closed; `playAgain` when the player asked for a new game at
// once rather than the menu.
class GameOverEntryExitCompletedEvent : public EventObject {
public:
    static constexpr const char* EVENT_NAME = "GameOverEntryExitCompletedEvent";

    GameOverEntryExitCompletedEvent() : EventObject(EVENT_NAME) {}

    static std::shared_ptr<GameOverEntryExitCompletedEvent> CreateInstance(bool playAgain = false) {
        auto event = std::make_shared<GameOverEntryExitCompletedEvent>();
        event->playAgain = playAgain;
        return event;
    }

    bool playAgain = false;
};

}  // namespace tarnwick
