#pragma once

#include "foundation/EventObject.h"

#include <memory>

namespace tarnwick {

// The victory or defeat screen has closed.
class GameOverEntryExitCompletedEvent : public EventObject {
public:
    static constexpr const char* EVENT_NAME = "GameOverEntryExitCompletedEvent";

    GameOverEntryExitCompletedEvent() : EventObject(EVENT_NAME) {}

    static std::shared_ptr<GameOverEntryExitCompletedEvent> CreateInstance() {
        return std::make_shared<GameOverEntryExitCompletedEvent>();
    }
};

}  // namespace tarnwick
