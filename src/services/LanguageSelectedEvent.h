#pragma once

#include "foundation/EventObject.h"

#include <memory>
#include <utility>

namespace tarnwick {

class LocalizationXmlModel;

// The player picked a language on a language button; the localization manager takes it up.
class LanguageSelectedEvent : public EventObject {
public:
    static constexpr const char* EVENT_NAME = "LanguageSelectedEvent";

    LanguageSelectedEvent() : EventObject(EVENT_NAME) {}

    static std::shared_ptr<LanguageSelectedEvent> CreateInstance(
        std::shared_ptr<const LocalizationXmlModel> languageXmlModel) {
        auto event = std::make_shared<LanguageSelectedEvent>();
        event->languageXmlModel = std::move(languageXmlModel);
        return event;
    }

    std::shared_ptr<const LocalizationXmlModel> languageXmlModel;
};

}  // namespace tarnwick
