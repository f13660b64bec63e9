#pragma once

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

// One small tile of an outcome or of the next-day summary: an icon, a signed number and, for a
// value that changed, an arrow pointing the way it went.
class OptionParameterEntry : public BaseBehaviour {
public:
    static constexpr const char* TEMPLATE_PATH = "GUI/OptionParameterEntry";

    static void DescribeType(engine::ComponentType& type);

    // The value as shown: "+" before a positive value, a negative one with its own minus sign.
    static std::string FormatModifier(std::int32_t modifierValue);
    // A tile from the pool under `grid`, at unit scale and still inactive; nullptr without its
    // template.
    static OptionParameterEntry* CreateUnder(engine::Transform& grid);
    // A tile under `grid` showing the value and icon, switched on.
    static void ShowUnder(engine::Transform& grid, std::int32_t modifierValue,
                          std::shared_ptr<const engine::Sprite> sprite);

    engine::Ref<engine::Text> modifierValueText;
    engine::Ref<engine::Image> modifierIcon;
    engine::Ref<engine::Image> directionArrow;
    std::shared_ptr<const engine::Sprite> increaseSprite;
    std::shared_ptr<const engine::Sprite> decreaseSprite;

    void SetParameter(std::int32_t modifierValue, std::shared_ptr<const engine::Sprite> sprite);

private:
    // The arrow up for a rise, down for a fall, none for 0.
    void ShowDirection(std::int32_t modifierValue);
};

}  // namespace tarnwick
