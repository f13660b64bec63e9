#pragma once

// A titled message from a content record, with an OK button or with Yes and No buttons; it
// reports the button it was closed with. The first press decides: later presses while it
// leaves are ignored. Once it has left it goes back to its pool by itself.

#include "foundation/BaseBehaviour.h"
#include "platform/core/Ref.h"
#include "screens/EGenericDialogResult.h"
#include "services/GameLocalizationIds.h"

#include <cstdint>
#include <memory>

namespace tarnwick {
namespace engine {
class Button;
class ComponentType;
class Text;
class Transform;
}  // namespace engine

class GenericDialogChef;
class GenericDialogXmlModel;

class GenericDialog : public BaseBehaviour {
public:
    static constexpr const char* TEMPLATE_PATH = "GUI/GenericDialog";
    static constexpr const char* OK_BUTTON_LOCALIZATION_ID = GameLocalizationIds::OK_BUTTON;
    static constexpr const char* YES_BUTTON_LOCALIZATION_ID = GameLocalizationIds::YES_BUTTON;
    static constexpr const char* NO_BUTTON_LOCALIZATION_ID = GameLocalizationIds::NO_BUTTON;

    static void DescribeType(engine::ComponentType& type);

    // Creates the dialog of that record under `parent` and plays its entrance; nullptr (nothing
    // shown) when no record has the id.
    static GenericDialog* Show(std::int32_t dialogId, engine::Transform& parent);
    static GenericDialog* CreateGenericDialog(std::int32_t dialogId, engine::Transform& parent);

    engine::Ref<GenericDialogChef> genericDialogChef;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Button> okButton;
    engine::Ref<engine::Button> yesButton;
    engine::Ref<engine::Button> noButton;
    engine::Ref<engine::Text> okButtonText;
    engine::Ref<engine::Text> yesButtonText;
    engine::Ref<engine::Text> noButtonText;
    EGenericDialogResult result = EGenericDialogResult::NOT_SET;
    std::shared_ptr<const GenericDialogXmlModel> genericDialogXmlModel;

    void SetDialog(const std::shared_ptr<const GenericDialogXmlModel>& record);
    void PlayEnterRecipe();
    void OnOkButtonSelected();
    void OnYesButtonSelected();
    void OnNoButtonSelected();

protected:
    void OnEnable() override;

private:
    void Close(EGenericDialogResult pressed);
    void OnExitRecipeCompleted();
};

}  // namespace tarnwick
