#pragma once

#include "foundation/EventObject.h"
#include "platform/core/Ref.h"

#include <memory>
#include <utility>

namespace tarnwick {

class SpeechMenu;

// The player tapped behind a speech bubble; skippable cinematic steps end on it.
class BackgroundButtonTappedEvent : public EventObject {
public:
    static constexpr const char* EVENT_NAME = "BackgroundButtonTappedEvent";

    BackgroundButtonTappedEvent() : EventObject(EVENT_NAME) {}

    static std::shared_ptr<BackgroundButtonTappedEvent> CreateInstance(
        engine::Ref<SpeechMenu> speechMenu) {
        auto event = std::make_shared<BackgroundButtonTappedEvent>();
        event->speechMenu = std::move(speechMenu);
        return event;
    }

    engine::Ref<SpeechMenu> speechMenu;
};

}  // namespace tarnwick
