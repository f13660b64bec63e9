#pragma once

#include "foundation/BaseBehaviour.h"
#include "platform/core/Ref.h"
#include "services/GameLocalizationIds.h"

namespace tarnwick {
namespace engine {
class ComponentType;
class Image;
class Text;
}  // namespace engine

class SuggestionOptionXmlModel;

// One option button of the suggestion screen: the option's text and its money cost, or the
// word for free when it costs nothing.
class SuggestionButton : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    static constexpr const char* FREE_LOCALIZATION_ID = GameLocalizationIds::FREE;

    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::Text> buttonCostText;
    engine::Ref<engine::Image> buttonCostIcon;
    engine::Ref<engine::Text> debugText;

    void SetButton(const SuggestionOptionXmlModel& option);
};

}  // namespace tarnwick
