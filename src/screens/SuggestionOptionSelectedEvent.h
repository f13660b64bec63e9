#pragma once

#include "foundation/EventObject.h"

#include <memory>
#include <utility>

namespace tarnwick {

class SuggestionOptionXmlModel;

// The player tapped one of the suggestion's two options; the screen is about to leave.
class SuggestionOptionSelectedEvent : public EventObject {
public:
    static constexpr const char* EVENT_NAME = "SuggestionOptionSelectedEvent";

    SuggestionOptionSelectedEvent() : EventObject(EVENT_NAME) {}

    static std::shared_ptr<SuggestionOptionSelectedEvent> CreateInstance(
        std::shared_ptr<const SuggestionOptionXmlModel> suggestionOptionXmlModel) {
        auto event = std::make_shared<SuggestionOptionSelectedEvent>();
        event->suggestionOptionXmlModel = std::move(suggestionOptionXmlModel);
        return event;
    }

    std::shared_ptr<const SuggestionOptionXmlModel> suggestionOptionXmlModel;
};

}  // namespace tarnwick
