#pragma once

#include "foundation/EventObject.h"

#include <memory>

namespace tarnwick {

// The victory or defeat screen has finished its entrance.
class GameOverEntryEnterCompletedEvent : public EventObject {
public:
    static constexpr const char* EVENT_NAME = "GameOverEntryEnterCompletedEvent";

    GameOverEntryEnterCompletedEvent() : EventObject(EVENT_NAME) {}

    static std::shared_ptr<GameOverEntryEnterCompletedEvent> CreateInstance() {
        auto event = std::make_shared<GameOverEntryEnterCompletedEvent>();
        return event;
    }
};

}  // namespace tarnwick
