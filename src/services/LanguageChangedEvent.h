#pragma once

#include "foundation/EventObject.h"

#include <memory>
#include <utility>

namespace tarnwick {

class LocalizationXmlModel;

// The language now in force, after the player chose another; localized texts refresh on it.
class LanguageChangedEvent : public EventObject {
public:
    static constexpr const char* EVENT_NAME = "LanguageChangedEvent";

    LanguageChangedEvent() : EventObject(EVENT_NAME) {}

    static std::shared_ptr<LanguageChangedEvent> CreateInstance(
        std::shared_ptr<const LocalizationXmlModel> languageXmlModel) {
        auto event = std::make_shared<LanguageChangedEvent>();
        event->languageXmlModel = std::move(languageXmlModel);
        return event;
    }

    std::shared_ptr<const LocalizationXmlModel> languageXmlModel;
};

}  // namespace tarnwick
