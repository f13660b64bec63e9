#pragma once

#include "content/GameParameter.h"
#include "foundation/BaseBehaviour.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tarnwick {
namespace engine {
class ComponentType;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

class SuggestionOptionXmlModel;
class UITextLocalizer;

// One small tile of an outcome or of the next-day summary: the value's name, its icon, a signed
// number and, for a value that changed, an arrow pointing the way it went, teal when the change
// helps the player and coral when it hurts (a fall of the growth rate is good news).
class OptionParameterEntry : public BaseBehaviour {
public:
    static constexpr const char* TEMPLATE_PATH = "GUI/OptionParameterEntry";

    static void DescribeType(engine::ComponentType& type);

    // The value as shown: "+" before a positive value, a negative one with its own minus sign.
    static std::string FormatModifier(std::int32_t modifierValue);
    // A tile from the pool under `grid`, at unit scale and still inactive; nullptr without its
    // template.
    static OptionParameterEntry* CreateUnder(engine::Transform& grid);
    // A tile under `grid` showing the parameter's change and icon, switched on.
    static void ShowUnder(engine::Transform& grid, GameParameter parameter,
                          std::int32_t modifierValue, std::shared_ptr<const engine::Sprite> sprite);

    // The icons of the five parameters an option moves.
    struct OptionIcons {
        std::shared_ptr<const engine::Sprite> publicOpinion;
        std::shared_ptr<const engine::Sprite> money;
        std::shared_ptr<const engine::Sprite> growthRate;
        std::shared_ptr<const engine::Sprite> capacity;
        std::shared_ptr<const engine::Sprite> vaccine;
    };
    // One tile under `grid` for each parameter the option moves, in the order opinion, money,
    // growth, beds, vaccine.
    static void ShowOptionUnder(engine::Transform& grid, const SuggestionOptionXmlModel& option,
                                const OptionIcons& icons);

    engine::Ref<engine::Text> modifierValueText;
    engine::Ref<engine::Image> modifierIcon;
    // Shows the parameter's name, kept in the player's language.
    engine::Ref<UITextLocalizer> modifierLabel;
    engine::Ref<engine::Image> directionArrow;
    std::shared_ptr<const engine::Sprite> goodIncreaseSprite;
    std::shared_ptr<const engine::Sprite> badIncreaseSprite;
    std::shared_ptr<const engine::Sprite> goodDecreaseSprite;
    std::shared_ptr<const engine::Sprite> badDecreaseSprite;

    void SetParameter(GameParameter parameter, std::int32_t modifierValue,
                      std::shared_ptr<const engine::Sprite> sprite);
    // The arrow that shows this change of `parameter`; none for no change.
    std::shared_ptr<const engine::Sprite> ArrowFor(GameParameter parameter,
                                                   std::int32_t modifierValue) const;

private:
    void ShowLabel(GameParameter parameter);
    // The arrow up for a rise, down for a fall, none for 0.
    void ShowDirection(GameParameter parameter, std::int32_t modifierValue);
};

}  // namespace tarnwick
