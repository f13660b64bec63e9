/*
 * Ties one button to one language record. Awake looks the record up by languageId and writes the
 * label, OnEnable compares it with the language in force to set the mark and the focus, and
 * OnClick broadcasts it. The record found in Awake is what the other steps rely on: without it the
 * button never counts as current, and a click only closes the grid.
 */
#include "shell/LanguageButton.h"

#include "content/LocalizationXmlModel.h"
#include "foundation/EventMessageManager.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "services/LanguageSelectedEvent.h"
#include "services/LocalizationManager.h"
#include "shell/LanguageMenu.h"

namespace tarnwick {

void LanguageButton::DescribeType(engine::ComponentType& type) {
    type.Field("languageId", &LanguageButton::languageId,
               "the languageId of the language record this button picks")
        .Field("languageButtonText", &LanguageButton::languageButtonText,
               "the field that shows the language's name")
        .Field("currentMark", &LanguageButton::currentMark,
               "shown while this language is the one in force")
        .Method("OnClick", &LanguageButton::OnClick, "picks the language");
}

void LanguageButton::Awake() {
    LocalizationManager* localization = LocalizationManager::instance();
    if (localization == nullptr) {
        return;
    }
    // Looked up before the text field is checked, so a button without a label can still pick its
    // language.
    languageXmlModel = localization->FindLocalizationXmlModelWithLanguageId(languageId);
    engine::Text* field = languageButtonText.Get();
    if (languageXmlModel == nullptr) {
        engine::Log::Error("LanguageButton - no language with the id {}", languageId);
        return;
    }
    if (field == nullptr) {
        return;
    }
    field->fontFamily = localization->FontFamilyOf(languageXmlModel.get());
    field->direction = languageXmlModel->isRightToLeft ? engine::ParagraphDirection::RightToLeft
                                                       : engine::ParagraphDirection::Auto;
    // A record without a name shows its id: with the id "fr" and no name, the label reads "fr".
    field->SetText(languageXmlModel->name.value_or(languageId));
}

bool LanguageButton::IsCurrentLanguage() const {
    const LocalizationManager* localization = LocalizationManager::instance();
    if (localization == nullptr || languageXmlModel == nullptr) {
        return false;
    }
    const auto current = localization->GetCurrentLanguage();
    // Compares ids rather than pointers, so two record objects for the same language count as one.
    return current != nullptr && current->languageId == languageXmlModel->languageId;
}

void LanguageButton::OnEnable() {
    const bool current = IsCurrentLanguage();
    if (engine::GameObject* mark = currentMark.Get()) {
        mark->SetActive(current);
    }
    engine::EventSystem* events = engine::EventSystem::current();
    engine::Button* button = gameObject().GetComponent<engine::Button>();
    // Buttons of other languages leave the focus alone, so the order in which the grid's buttons
    // are enabled does not decide who gets it.
    if (current && events != nullptr && button != nullptr) {
        events->Focus(button);
    }
}

void LanguageButton::OnClick() {
    if (LanguageMenu* menu = LanguageMenu::instance()) {
        menu->HideMenu();
    }
    if (languageXmlModel != nullptr) {
        Messages::Broadcast(this, LanguageSelectedEvent::CreateInstance(languageXmlModel));
    }
}

}  // namespace tarnwick
