#pragma once

// The chosen advisor's suggestion: icon, bubble and background of the advisor, a title, a
// description and two option buttons. The first tap on an option decides: later taps, while
// the screen leaves, are ignored.

#include "foundation/BaseBehaviour.h"
#include "platform/core/Ref.h"

#include <memory>

namespace tarnwick {
namespace engine {
class ComponentType;
class Image;
class Text;
}  // namespace engine

class AdvisorXmlModel;
class SuggestionButton;
class SuggestionEntryChef;
class SuggestionOptionXmlModel;
class SuggestionXmlModel;

class SuggestionEntry : public BaseBehaviour {
public:
    static constexpr const char* TEMPLATE_PATH = "GUI/SuggestionEntry";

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

private:
    void SelectOption(std::size_t optionIndex);
};

}  // namespace tarnwick
