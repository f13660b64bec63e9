#pragma once

#include "foundation/BaseBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "player/EExactEffects.h"

#include <memory>

namespace tarnwick {
namespace engine {
class ComponentType;
class Image;
class Sprite;
class Text;
}  // namespace engine

struct OptionEffect;

// One parameter's chip on an option button: the parameter's icon, then either one to three
// marks pointing the way the parameter moves, or the signed figure; marks and figure take the
// colour of a change that is good or bad for the player.
class OptionEffectMark : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    engine::Ref<engine::Image> firstMark;
    engine::Ref<engine::Image> secondMark;
    engine::Ref<engine::Image> thirdMark;
    engine::Ref<engine::Text> valueText;
    std::shared_ptr<const engine::Sprite> increaseSprite;
    std::shared_ptr<const engine::Sprite> decreaseSprite;
    engine::Color goodColor = engine::Color::White();
    engine::Color badColor = engine::Color::White();
    // The figure's colours, darker than the marks' so that the digits read on the chip.
    engine::Color goodTextColor = engine::Color::Black();
    engine::Color badTextColor = engine::Color::Black();

    // Shows the effect as `mode` asks, or hides the chip for no effect or with the marks off.
    void Show(const OptionEffect* effect, EExactEffects mode);
    // The marks on show, 0 to 3.
    int ShownMarks() const;
};

}  // namespace tarnwick
