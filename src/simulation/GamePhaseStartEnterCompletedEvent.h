#pragma once

#include "foundation/EventObject.h"

#include <memory>
#include <utility>

namespace tarnwick {

class GamePhaseXmlModel;

// Announces that a phase's start presentation has come in; nothing sends or awaits it yet.
class GamePhaseStartEnterCompletedEvent : public EventObject {
public:
    static constexpr const char* EVENT_NAME = "GamePhaseStartEnterCompletedEvent";

    GamePhaseStartEnterCompletedEvent() : EventObject(EVENT_NAME) {}

    static std::shared_ptr<GamePhaseStartEnterCompletedEvent> CreateInstance(
        std::shared_ptr<const GamePhaseXmlModel> gamePhaseXmlModel) {
        auto event = std::make_shared<GamePhaseStartEnterCompletedEvent>();
        event->gamePhaseXmlModel = std::move(gamePhaseXmlModel);
        return event;
    }

    std::shared_ptr<const GamePhaseXmlModel> gamePhaseXmlModel;
};

}  // namespace tarnwick
