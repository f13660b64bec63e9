#pragma once

#include "foundation/EventObject.h"
#include "platform/core/Ref.h"

#include <memory>
#include <utility>

namespace tarnwick {

class AdvisorXmlModel;
class TutorialDialog;

// A tutorial dialog has finished leaving the screen: an advisor's presentation when the dialog
// carries an advisor, a tip otherwise. The rules read only whether the dialog is still alive and
// which advisor it presented; the dialog itself is the screens' business.
class TutorialDialogExitCompletedEvent : public EventObject {
public:
    static constexpr const char* EVENT_NAME = "TutorialDialogExitCompletedEvent";

    TutorialDialogExitCompletedEvent() : EventObject(EVENT_NAME) {}

    static std::shared_ptr<TutorialDialogExitCompletedEvent> CreateInstance(
        engine::Ref<TutorialDialog> tutorialDialog,
        std::shared_ptr<const AdvisorXmlModel> advisorXmlModel) {
        auto event = std::make_shared<TutorialDialogExitCompletedEvent>();
        event->tutorialDialog = std::move(tutorialDialog);
        event->advisorXmlModel = std::move(advisorXmlModel);
        return event;
    }

    engine::Ref<TutorialDialog> tutorialDialog;
    // The advisor the dialog presented; none for a tip.
    std::shared_ptr<const AdvisorXmlModel> advisorXmlModel;
};

}  // namespace tarnwick
