#pragma once

#include "foundation/BaseBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "player/EExactEffects.h"
#include "services/GameLocalizationIds.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace tarnwick {
namespace engine {
class ComponentType;
class GameObject;
class GridLayoutGroup;
class Image;
class Sprite;
class Text;
}  // namespace engine

class OptionEffectMark;
class SuggestionOptionXmlModel;

// One option button of the suggestion screen: the option's text and its money cost (or the word
// for free), a row of chips telling which parameters the option moves (as marks or figures, by
// the player's setting), and an alert look with a short note when the treasury cannot pay the
// cost.
class SuggestionButton : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    static constexpr const char* FREE_LOCALIZATION_ID = GameLocalizationIds::FREE;

    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::Text> buttonCostText;
    engine::Ref<engine::Image> buttonCostIcon;
    engine::Ref<engine::Text> debugText;
    // The chips' grid and one chip per parameter.
    engine::Ref<engine::GridLayoutGroup> effectsGrid;
    engine::Ref<OptionEffectMark> publicOpinionEffect;
    engine::Ref<OptionEffectMark> moneyEffect;
    engine::Ref<OptionEffectMark> growthRateEffect;
    engine::Ref<OptionEffectMark> capacityEffect;
    engine::Ref<OptionEffectMark> vaccineEffect;
    // The chips' size with marks and with figures.
    engine::Vector2 markCellSize{80.0f, 44.0f};
    engine::Vector2 figureCellSize{120.0f, 44.0f};
    // An option the treasury cannot pay: the button's background takes the alert sprite and
    // the note shows.
    engine::Ref<engine::Image> buttonBackground;
    std::shared_ptr<const engine::Sprite> unaffordableSprite;
    engine::Ref<engine::GameObject> unaffordableLook;

    // Fills the button as the profile's setting asks, against the money of the game in play.
    void SetButton(const SuggestionOptionXmlModel& option);
    // `moneyLeft` none: no game to pay from, so nothing is unaffordable.
    void SetButton(const SuggestionOptionXmlModel& option, EExactEffects mode,
                   std::optional<std::int32_t> moneyLeft);

    // Whether the option costs more money than is left.
    static bool IsUnaffordable(const SuggestionOptionXmlModel& option,
                               std::optional<std::int32_t> moneyLeft);

private:
    void ShowEffects(const SuggestionOptionXmlModel& option, EExactEffects mode);
};

}  // namespace tarnwick
