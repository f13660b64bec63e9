/*
 * Carries the dialog's result at the end of its entrance to the listeners registered under
 * EVENT_NAME.
 */
#pragma once

#include "foundation/EventObject.h"
#include "shell/EPrivacyDialogResult.h"

#include <memory>

namespace tarnwick {

// The privacy dialog has come in.
class PrivacyDialogEnterCompletedEvent : public EventObject {
public:
    static constexpr const char* EVENT_NAME = "PrivacyDialogEnterCompletedEvent";

    PrivacyDialogEnterCompletedEvent() : EventObject(EVENT_NAME) {}

    // Makes a new event for each call with its own copy of the result, so later changes in the
    // dialog do not reach listeners.
    static std::shared_ptr<PrivacyDialogEnterCompletedEvent> CreateInstance(
        EPrivacyDialogResult result) {
        auto event = std::make_shared<PrivacyDialogEnterCompletedEvent>();
        event->result = result;
        return event;
    }

    EPrivacyDialogResult result = EPrivacyDialogResult::NOT_SET;
};

}  // namespace tarnwick
