/*
 * Spawns and fills the small tiles that show one signed change. ShowUnder is the complete path: it
 * creates the tile under a grid, sets its icon, text and arrow, and then activates it. CreateUnder
 * stops after the first step, leaving the rest to its caller.
 */
#include "screens/OptionParameterEntry.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/resources/SpriteLoader.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/ScreenEntryUtils.h"

#include <utility>

namespace tarnwick {

void OptionParameterEntry::DescribeType(engine::ComponentType& type) {
    type.Field("modifierValueText", &OptionParameterEntry::modifierValueText, "the signed value")
        .Field("modifierIcon", &OptionParameterEntry::modifierIcon, "the value's icon")
        .Field("directionArrow", &OptionParameterEntry::directionArrow,
               "the arrow beside the value, hidden for 0")
        .Field("increaseSprite", &OptionParameterEntry::increaseSprite, "the arrow of a rise")
        .Field("decreaseSprite", &OptionParameterEntry::decreaseSprite, "the arrow of a fall");
}

std::string OptionParameterEntry::FormatModifier(std::int32_t modifierValue) {
    // The parentheses matter, since + binds tighter than the conditional; without them a positive
    // value would give just "+". Here 5 gives "+5", -3 gives "-3" and 0 gives "0".
    return (modifierValue > 0 ? "+" : "") + std::to_string(modifierValue);
}

OptionParameterEntry* OptionParameterEntry::CreateUnder(engine::Transform& grid) {
    engine::GameObject* object = SpawnEntryUnder(TEMPLATE_PATH, grid);
    if (object == nullptr) {
        return nullptr;
    }
    // Resets the local scale, so the tile's size does not depend on the scale it had after being
    // spawned.
    object->transform().SetLocalScale(engine::Vector3::One());
    return object->GetComponent<OptionParameterEntry>();
}

void OptionParameterEntry::ShowUnder(engine::Transform& grid, std::int32_t modifierValue,
                                     std::shared_ptr<const engine::Sprite> sprite) {
    if (OptionParameterEntry* tile = CreateUnder(grid)) {
        tile->SetParameter(modifierValue, std::move(sprite));
        // Activated only after its values are set, so a reused tile does not appear with earlier
        // contents.
        tile->gameObject().SetActive(true);
    }
}

void OptionParameterEntry::SetParameter(std::int32_t modifierValue,
                                        std::shared_ptr<const engine::Sprite> sprite) {
    if (engine::Image* icon = modifierIcon.Get()) {
        icon->SetSprite(std::move(sprite));
    }
    if (engine::Text* value = modifierValueText.Get()) {
        value->SetText(FormatModifier(modifierValue));
    }
    ShowDirection(modifierValue);
}

void OptionParameterEntry::ShowDirection(std::int32_t modifierValue) {
    engine::Image* arrow = directionArrow.Get();
    if (arrow == nullptr) {
        return;
    }
    // Set in both directions, because a reused tile may have had its arrow hidden by an earlier 0.
    arrow->gameObject().SetActive(modifierValue != 0);
    if (modifierValue != 0) {
        arrow->SetSprite(modifierValue > 0 ? increaseSprite : decreaseSprite);
    }
}

}  // namespace tarnwick
