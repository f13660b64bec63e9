#pragma once

// The outcome of the picked option: the advisor's full portrait over the result background and
// one tile per value the option changes, in a fixed order. The OK button takes one tap; the
// tiles are destroyed when the screen has left.

#include "foundation/BaseBehaviour.h"
#include "platform/core/Ref.h"

#include <memory>

namespace tarnwick {
namespace engine {
class ComponentType;
class GridLayoutGroup;
class Image;
class Sprite;
}  // namespace engine

class AdvisorXmlModel;
class OptionParameterEntry;
class SuggestionOptionXmlModel;
class SuggestionResultEntryChef;

class SuggestionResultEntry : public BaseBehaviour {
public:
    static constexpr const char* TEMPLATE_PATH = "GUI/SuggestionResultEntry";

    static void DescribeType(engine::ComponentType& type);

    std::shared_ptr<const engine::Sprite> moneySprite;
    std::shared_ptr<const engine::Sprite> publicOpinionSprite;
    std::shared_ptr<const engine::Sprite> growRateSprite;
    std::shared_ptr<const engine::Sprite> capacitySprite;
    std::shared_ptr<const engine::Sprite> vaccineSprite;
    engine::Ref<SuggestionResultEntryChef> suggestionResultEntryChef;
    engine::Ref<engine::Image> advisorPortrait;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::GridLayoutGroup> parametersGridLayoutGroup;
    std::shared_ptr<const SuggestionOptionXmlModel> suggestionOptionXmlModel;

    void SetSuggestionResult(const std::shared_ptr<const SuggestionOptionXmlModel>& option,
                             const std::shared_ptr<const AdvisorXmlModel>& advisor);
    void PlayEnterRecipe();
    // A tile under the parameters grid at unit scale, still inactive; nullptr without its
    // template.
    OptionParameterEntry* CreateOptionParameterEntry();
    void OnOkButtonSelected();

private:
    void OnExitRecipeCompleted();

    bool closing_ = false;
};

}  // namespace tarnwick
