#pragma once

#include "foundation/EventObject.h"
#include "platform/core/Ref.h"

#include <memory>
#include <utility>

namespace tarnwick {

class TutorialDialog;

// A tutorial dialog has finished leaving the screen: an advisor's presentation when the dialog
// carries an advisor, a tip otherwise.
class TutorialDialogExitCompletedEvent : public EventObject {
public:
    static constexpr const char* EVENT_NAME = "TutorialDialogExitCompletedEvent";

    TutorialDialogExitCompletedEvent() : EventObject(EVENT_NAME) {}

    static std::shared_ptr<TutorialDialogExitCompletedEvent> CreateInstance(
        engine::Ref<TutorialDialog> tutorialDialog) {
        auto event = std::make_shared<TutorialDialogExitCompletedEvent>();
        event->tutorialDialog = std::move(tutorialDialog);
        return event;
    }

    engine::Ref<TutorialDialog> tutorialDialog;
};

}  // namespace tarnwick
