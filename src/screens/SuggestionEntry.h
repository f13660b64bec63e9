#pragma once

// The chosen advisor's suggestion: icon, bubble and background of the advisor, a title, a
// description and two option buttons. The first tap on an option decides: later taps, while
// the screen leaves, are ignored. An option that costs more than the money left is taken only
// once the player confirms it in a dialog; going back keeps the screen as it was.

#include "content/TarnwickGameConstants.h"
#include "foundation/BaseBehaviour.h"
#include "platform/core/Ref.h"

#include <cstddef>
#include <memory>
#include <optional>

namespace tarnwick {
namespace engine {
class ComponentType;
class Image;
class Text;
}  // namespace engine

namespace Messages {
class EventMessage;
}

class AdvisorXmlModel;
class GenericDialog;
class SuggestionButton;
class SuggestionEntryChef;
class SuggestionOptionXmlModel;
class SuggestionXmlModel;

class SuggestionEntry : public BaseBehaviour {
public:
    static constexpr const char* TEMPLATE_PATH = "GUI/SuggestionEntry";
    static constexpr std::int32_t UNAFFORDABLE_OPTION_DIALOG_XML_ID =
        TarnwickGameConstants::UNAFFORDABLE_OPTION_DIALOG_XML_ID;

    static void DescribeType(engine::ComponentType& type);

    engine::Ref<SuggestionEntryChef> suggestionEntryChef;
    engine::Ref<engine::Image> advisorIcon;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> description;
    engine::Ref<SuggestionButton> buttonOptionA;
    engine::Ref<SuggestionButton> buttonOptionB;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> advisorBubble;
    std::shared_ptr<const SuggestionXmlModel> suggestionXmlModel;
    std::shared_ptr<const SuggestionOptionXmlModel> selectedSuggestionOptionXmlModel;

    // std::invalid_argument for a suggestion with fewer than two options.
    void SetSuggestion(const std::shared_ptr<const SuggestionXmlModel>& suggestion,
                       const std::shared_ptr<const AdvisorXmlModel>& advisor);
    void PlayEnterRecipe();
    void OnButtonOptionASelected();
    void OnButtonOptionBSelected();
    // The dialog asking to confirm an unaffordable option, while it is open.
    GenericDialog* ConfirmationDialog() const;
    // Picks option 0 or 1 as a tap on its button does (a swipe of the card comes here too).
    void SelectOption(std::size_t optionIndex);
    // Whether the card may be swiped now: it stands still, shown, with nothing picked or asked.
    bool TakesSwipe() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void TakeOption(std::size_t optionIndex);
    void AskToConfirm(std::size_t optionIndex);
    void OnGenericDialogExitCompleted(const Messages::EventMessage& eventMessage);

    // The option waiting for the player's confirmation.
    std::optional<std::size_t> pendingOptionIndex_;
    engine::Ref<GenericDialog> confirmationDialog_;
};

}  // namespace tarnwick
