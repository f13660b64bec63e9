/*
 * Carries a dialog's result and content record to listeners when its entrance recipe has finished.
 * GenericDialog fills it through CreateInstance.
 */
#pragma once

#include "foundation/EventObject.h"
#include "screens/EGenericDialogResult.h"

#include <memory>
#include <utility>

namespace tarnwick {

// A forward declaration is enough here, since a shared_ptr can be held and moved without the full
// type.
class GenericDialogXmlModel;

// A generic dialog has finished its entrance; no button has been pressed yet.
class GenericDialogEnterCompletedEvent : public EventObject {
public:
    static constexpr const char* EVENT_NAME = "GenericDialogEnterCompletedEvent";

    GenericDialogEnterCompletedEvent() : EventObject(EVENT_NAME) {}

    static std::shared_ptr<GenericDialogEnterCompletedEvent> CreateInstance(
        EGenericDialogResult result,
        std::shared_ptr<const GenericDialogXmlModel> genericDialogXmlModel) {
        auto event = std::make_shared<GenericDialogEnterCompletedEvent>();
        event->result = result;
        // Moves the by-value parameter into the event, which then shares ownership of the record
        // with the dialog.
        event->genericDialogXmlModel = std::move(genericDialogXmlModel);
        return event;
    }

    EGenericDialogResult result = EGenericDialogResult::NOT_SET;
    std::shared_ptr<const GenericDialogXmlModel> genericDialogXmlModel;
};

}  // namespace tarnwick
