#pragma once

#include "foundation/EventObject.h"

#include <memory>
#include <utility>

namespace tarnwick {

class GamePhaseXmlModel;

// Announces that a phase's start presentation has gone out; nothing sends or awaits it yet.
class GamePhaseStartExitCompletedEvent : public EventObject {
public:
    static constexpr const char* EVENT_NAME = "GamePhaseStartExitCompletedEvent";

    GamePhaseStartExitCompletedEvent() : EventObject(EVENT_NAME) {}

    static std::shared_ptr<GamePhaseStartExitCompletedEvent> CreateInstance(
        std::shared_ptr<const GamePhaseXmlModel> gamePhaseXmlModel) {
        auto event = std::make_shared<GamePhaseStartExitCompletedEvent>();
        event->gamePhaseXmlModel = std::move(gamePhaseXmlModel);
        return event;
    }

    std::shared_ptr<const GamePhaseXmlModel> gamePhaseXmlModel;
};

}  // namespace tarnwick
