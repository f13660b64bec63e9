/*
 * Ties a component's language listening to its enabled state, with hooks for derived classes.
 */
#include "services/UILocalizedText.h"

#include "foundation/EventMessageManager.h"
#include "services/LanguageChangedEvent.h"

namespace tarnwick {

void UILocalizedText::OnEnable() {
    if (!languageChangedHandler_) {
        languageChangedHandler_ = std::make_shared<Messages::EventMessageHandler>(
            this,
            [this](const Messages::EventMessage& message) { OnLanguageChangedEvent(message); });
    }
    // Registered before OnEnabled() and removed after OnDisabled(), so both hooks run while the
    // handler is in place. Removal finds it by `this`, the owner given to the handler's
    // constructor.
    Messages::EventMessageManager::instance().AddHandler(LanguageChangedEvent::EVENT_NAME,
                                                         languageChangedHandler_);
    OnEnabled();
}

void UILocalizedText::OnDisable() {
    OnDisabled();
    Messages::EventMessageManager::instance().RemoveHandler(LanguageChangedEvent::EVENT_NAME, this);
}

void UILocalizedText::OnLanguageChangedEvent(const Messages::EventMessage&) {
    RefreshText();
}

}  // namespace tarnwick
