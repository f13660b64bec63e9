/*
 * Carries the outcome of a closed generic dialog to message listeners: the button result together
 * with the dialog's record, so that a listener can tell which dialog closed before it acts on the
 * answer.
 */
#pragma once

#include "foundation/EventObject.h"
#include "screens/EGenericDialogResult.h"

#include <memory>
#include <utility>

namespace tarnwick {

class GenericDialogXmlModel;

// A generic dialog has closed after one of its buttons was pressed.
class GenericDialogExitCompletedEvent : public EventObject {
public:
    static constexpr const char* EVENT_NAME = "GenericDialogExitCompletedEvent";

    GenericDialogExitCompletedEvent() : EventObject(EVENT_NAME) {}

    static std::shared_ptr<GenericDialogExitCompletedEvent> CreateInstance(
        EGenericDialogResult result,
        std::shared_ptr<const GenericDialogXmlModel> genericDialogXmlModel) {
        auto event = std::make_shared<GenericDialogExitCompletedEvent>();
        event->result = result;
        event->genericDialogXmlModel = std::move(genericDialogXmlModel);
        return event;
    }

    // Stays NOT_SET when only the constructor has run; CreateInstance is what fills both fields.
    EGenericDialogResult result = EGenericDialogResult::NOT_SET;
    std::shared_ptr<const GenericDialogXmlModel> genericDialogXmlModel;
};

}  // namespace tarnwick
