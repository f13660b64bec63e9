/*
 * Tells listeners under EVENT_NAME that the dialog's exit has finished and which choice it ended
 * with.
 */
#pragma once

#include "foundation/EventObject.h"
#include "shell/EPrivacyDialogResult.h"

#include <memory>

namespace tarnwick {

// The privacy dialog has left, with the player's choice.
class PrivacyDialogExitCompletedEvent : public EventObject {
public:
    static constexpr const char* EVENT_NAME = "PrivacyDialogExitCompletedEvent";

    PrivacyDialogExitCompletedEvent() : EventObject(EVENT_NAME) {}

    static std::shared_ptr<PrivacyDialogExitCompletedEvent> CreateInstance(
        EPrivacyDialogResult result) {
        auto event = std::make_shared<PrivacyDialogExitCompletedEvent>();
        event->result = result;
        return event;
    }

    // NOT_SET means the dialog was closed without choosing the policy page or the opt-out.
    EPrivacyDialogResult result = EPrivacyDialogResult::NOT_SET;
};

}  // namespace tarnwick
