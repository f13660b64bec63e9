/*
 * Fills pooled tiles that tell one parameter's change by name, icon, signed number and arrow. The
 * static methods build on one another: ShowOptionUnder calls ShowUnder for a parameter that moved,
 * which takes a tile from CreateUnder, fills it through SetParameter and only then switches it on.
 * A missing template means no tile and no error from here. Inside a tile the widgets are optional,
 * and an unassigned one is skipped while the rest are still filled.
 */
#include "screens/OptionParameterEntry.h"

#include "content/SuggestionOptionXmlModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/resources/SpriteLoader.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/ScreenEntryUtils.h"
#include "services/UITextLocalizer.h"

#include <cstddef>
#include <iterator>
#include <utility>

namespace tarnwick {

void OptionParameterEntry::DescribeType(engine::ComponentType& type) {
    type.Field("modifierValueText", &OptionParameterEntry::modifierValueText, "the signed value")
        .Field("modifierIcon", &OptionParameterEntry::modifierIcon, "the value's icon")
        .Field("modifierLabel", &OptionParameterEntry::modifierLabel, "the value's name")
        .Field("directionArrow", &OptionParameterEntry::directionArrow,
               "the arrow beside the value, hidden for 0")
        .Field("goodIncreaseSprite", &OptionParameterEntry::goodIncreaseSprite,
               "the arrow of a rise that helps the player")
        .Field("badIncreaseSprite", &OptionParameterEntry::badIncreaseSprite,
               "the arrow of a rise that hurts the player")
        .Field("goodDecreaseSprite", &OptionParameterEntry::goodDecreaseSprite,
               "the arrow of a fall that helps the player")
        .Field("badDecreaseSprite", &OptionParameterEntry::badDecreaseSprite,
               "the arrow of a fall that hurts the player");
}

// Only the plus needs adding, as to_string writes the minus itself: 5 gives "+5", -5 gives "-5"
// and 0 gives a bare "0".
std::string OptionParameterEntry::FormatModifier(std::int32_t modifierValue) {
    return (modifierValue > 0 ? "+" : "") + std::to_string(modifierValue);
}

OptionParameterEntry* OptionParameterEntry::CreateUnder(engine::Transform& grid) {
    engine::GameObject* object = SpawnEntryUnder(TEMPLATE_PATH, grid);
    if (object == nullptr) {
        return nullptr;
    }
    // The scale is set outright, so the tile does not keep one left from earlier use or from being
    // placed under the grid.
    object->transform().SetLocalScale(engine::Vector3::One());
    // This can still be nullptr when the spawned object carries no such component, so callers
    // check the result and not just the template.
    return object->GetComponent<OptionParameterEntry>();
}

void OptionParameterEntry::ShowUnder(engine::Transform& grid, GameParameter parameter,
                                     std::int32_t modifierValue,
                                     std::shared_ptr<const engine::Sprite> sprite) {
    if (OptionParameterEntry* tile = CreateUnder(grid)) {
        tile->SetParameter(parameter, modifierValue, std::move(sprite));
        // Switched on last, so that a reused tile does not show its earlier values.
        tile->gameObject().SetActive(true);
    }
}

void OptionParameterEntry::SetParameter(GameParameter parameter, std::int32_t modifierValue,
                                        std::shared_ptr<const engine::Sprite> sprite) {
    if (engine::Image* icon = modifierIcon.Get()) {
        icon->SetSprite(std::move(sprite));
    }
    if (engine::Text* value = modifierValueText.Get()) {
        value->SetText(FormatModifier(modifierValue));
    }
    ShowLabel(parameter);
    ShowDirection(parameter, modifierValue);
}

// Rise or fall and good or bad are separate questions, which is why there are four sprites. A
// growth rate change of -2 is a fall that helps, so it gets goodDecreaseSprite; a money change of
// -40 is a fall that hurts and gets badDecreaseSprite.
std::shared_ptr<const engine::Sprite> OptionParameterEntry::ArrowFor(
    GameParameter parameter, std::int32_t modifierValue) const {
    if (modifierValue == 0) {
        return nullptr;
    }
    const bool good = IsChangeGoodForPlayer(parameter, modifierValue);
    if (modifierValue > 0) {
        return good ? goodIncreaseSprite : badIncreaseSprite;
    }
    return good ? goodDecreaseSprite : badDecreaseSprite;
}

void OptionParameterEntry::ShowLabel(GameParameter parameter) {
    if (UITextLocalizer* label = modifierLabel.Get()) {
        // The id must be in place before RefreshText, which otherwise would work from the label of
        // the tile's earlier parameter.
        label->localizationId = TileLabelLocalizationId(parameter);
        label->RefreshText();
    }
}

void OptionParameterEntry::ShowDirection(GameParameter parameter, std::int32_t modifierValue) {
    engine::Image* arrow = directionArrow.Get();
    if (arrow == nullptr) {
        return;
    }
    // Set both ways, because a reused tile may come with its arrow hidden by an earlier 0 or shown
    // by an earlier change.
    arrow->gameObject().SetActive(modifierValue != 0);
    if (modifierValue != 0) {
        arrow->SetSprite(ArrowFor(parameter, modifierValue));
    }
}

void OptionParameterEntry::ShowOptionUnder(engine::Transform& grid,
                                           const SuggestionOptionXmlModel& option,
                                           const OptionIcons& icons) {
    const std::pair<GameParameter, std::int32_t> changes[] = {
        {GameParameter::PublicOpinion, option.publicOpinionModifier},
        {GameParameter::Money, option.moneyModifier},
        {GameParameter::GrowthRate, option.growthRateModifier},
        {GameParameter::Capacity, option.capacityModifier},
        {GameParameter::Vaccine, option.vaccineModifier},
    };
    // Paired with changes by index alone, so a parameter added or moved in one array must be added
    // or moved in the other, or a tile gets the wrong icon.
    const std::shared_ptr<const engine::Sprite> iconOf[] = {
        icons.publicOpinion, icons.money, icons.growthRate, icons.capacity, icons.vaccine};
    for (std::size_t at = 0; at < std::size(changes); ++at) {
        if (changes[at].second != 0) {
            ShowUnder(grid, changes[at].first, changes[at].second, iconOf[at]);
        }
    }
}

}  // namespace tarnwick
