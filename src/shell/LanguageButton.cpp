#include "shell/LanguageButton.h"

#include "content/LocalizationXmlModel.h"
#include "foundation/EventMessageManager.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentType.h"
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
        .Method("OnClick", &LanguageButton::OnClick, "picks the language");
}

void LanguageButton::Awake() {
    LocalizationManager* localization = LocalizationManager::instance();
    if (localization == nullptr) {
        return;
    }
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
    field->SetText(languageXmlModel->name.value_or(languageId));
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
