/*
 * Writes a localized text into a text field whenever the component is enabled or the language
 * changes. Awake finds the field, OnEnable subscribes and refreshes, and OnDisable unsubscribes;
 * both refresh paths end in RefreshText.
 */
#include "services/UITextLocalizer.h"

#include "foundation/EventMessageManager.h"
#include "platform/core/GameObject.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/Text.h"
#include "services/LanguageChangedEvent.h"
#include "services/LocalizationManager.h"

namespace tarnwick {

void UITextLocalizer::DescribeType(engine::ComponentType& type) {
    type.Field("localizationId", &UITextLocalizer::localizationId,
               "the id of the text in the localization table")
        .Method("RefreshText", &UITextLocalizer::RefreshText,
                "writes the text in the current language into the field");
}

void UITextLocalizer::Awake() {
    // Replaces whatever `text` held before. It has to run before the first OnEnable, whose refresh
    // does nothing without a field.
    text = gameObject().GetComponent<engine::Text>();
}

void UITextLocalizer::OnEnable() {
    // The handler is built once and reused on later enables. Its lambda holds a raw `this`, so
    // OnDisable must take it out.
    if (!languageChangedHandler_) {
        languageChangedHandler_ = std::make_shared<Messages::EventMessageHandler>(
            this,
            [this](const Messages::EventMessage& message) { OnLanguageChangedEvent(message); });
    }
    Messages::EventMessageManager::instance().AddHandler(LanguageChangedEvent::EVENT_NAME,
                                                         languageChangedHandler_);
    // Catches up with a language change that came while the component was disabled.
    RefreshText();
}

void UITextLocalizer::OnDisable() {
    Messages::EventMessageManager::instance().RemoveHandler(LanguageChangedEvent::EVENT_NAME, this);
}

void UITextLocalizer::RefreshText() {
    LocalizationManager* manager = LocalizationManager::instance();
    engine::Text* field = text.Get();
    if (manager == nullptr || field == nullptr) {
        return;
    }
    manager->SetLocalizedText(*field, localizationId);
}

void UITextLocalizer::OnLanguageChangedEvent(const Messages::EventMessage&) {
    RefreshText();
}

}  // namespace tarnwick
