/*
 * Fills one panel with the choice of one marker and places it next to that marker. shownFor_ and
 * pinned_ hold the whole state: Show sets both, Hide clears both, and Toggle decides between the
 * two from them. Showing goes in a fixed order, from filling to activating to placing, because the
 * placement works from the panel's measured size.
 */
#include "screens/ChartChoiceTooltip.h"

#include "content/SuggestionOptionXmlModel.h"
#include "content/SuggestionXmlModel.h"
#include "foundation/GameObjectUtils.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/resources/SpriteLoader.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "screens/ChartChoiceMarker.h"
#include "screens/OptionParameterEntry.h"
#include "screens/ScreenEntryUtils.h"
#include "services/LocalizationManager.h"

#include <algorithm>
#include <string>

namespace tarnwick {
namespace {

// Canvas units between the marker and the panel's edge.
constexpr float GAP = 24.0f;

// Gives nullptr both for a missing object and for one whose transform is not a RectTransform, so
// callers need a single test.
const engine::RectTransform* RectOf(const engine::GameObject* object) {
    return object != nullptr ? dynamic_cast<const engine::RectTransform*>(&object->transform())
                             : nullptr;
}

}  // namespace

void ChartChoiceTooltip::DescribeType(engine::ComponentType& type) {
    type.Field("dayText", &ChartChoiceTooltip::dayText, "the day of the choice")
        .Field("titleText", &ChartChoiceTooltip::titleText, "the suggestion's title")
        .Field("optionText", &ChartChoiceTooltip::optionText, "the option taken")
        .Field("parametersGridLayoutGroup", &ChartChoiceTooltip::parametersGridLayoutGroup,
               "parent of the effect tiles")
        .Field("bounds", &ChartChoiceTooltip::bounds, "the rectangle the panel never leaves")
        .Field("moneySprite", &ChartChoiceTooltip::moneySprite, "icon of the money tile")
        .Field("publicOpinionSprite", &ChartChoiceTooltip::publicOpinionSprite,
               "icon of the public opinion tile")
        .Field("growRateSprite", &ChartChoiceTooltip::growRateSprite,
               "icon of the growth rate tile")
        .Field("capacitySprite", &ChartChoiceTooltip::capacitySprite, "icon of the capacity tile")
        .Field("vaccineSprite", &ChartChoiceTooltip::vaccineSprite, "icon of the vaccine tile")
        .Method("Hide", &ChartChoiceTooltip::Hide, "hides the panel");
}

void ChartChoiceTooltip::Show(ChartChoiceMarker& marker, bool pinned) {
    pinned_ = pinned;
    // Filling destroys and rebuilds the effect tiles, so it is skipped when the panel already
    // tells this marker, as when a tap pins a choice that a hover opened. Pinning and placing
    // still happen.
    if (shownFor_.Get() != &marker || !gameObject().activeSelf()) {
        shownFor_ = &marker;
        Fill(marker);
    }
    gameObject().SetActive(true);
    PlaceBeside(marker);
}

void ChartChoiceTooltip::HideFor(const ChartChoiceMarker& marker) {
    if (IsShowing(marker)) {
        Hide();
    }
}

void ChartChoiceTooltip::Hide() {
    pinned_ = false;
    shownFor_.Reset();
    gameObject().SetActive(false);
}

void ChartChoiceTooltip::Toggle(ChartChoiceMarker& marker) {
    // A choice shown by a hover is not pinned yet, so the first tap pins it and the second one
    // hides it.
    if (IsShowing(marker) && pinned_) {
        Hide();
    } else {
        Show(marker, true);
    }
}

bool ChartChoiceTooltip::IsShowing(const ChartChoiceMarker& marker) const {
    return shownFor_.Get() == &marker && gameObject().activeSelf();
}

void ChartChoiceTooltip::Fill(const ChartChoiceMarker& marker) {
    const DayChoice& choice = marker.choice();
    LocalizationManager* localization = LocalizationManager::instance();
    if (engine::Text* day = dayText.Get(); day != nullptr && localization != nullptr) {
        localization->SetLocalizedTextWithParameter(*day, DAY_LOCALIZATION_ID, "%d%",
                                                    std::to_string(choice.day));
    }
    ShowLocalizedText(titleText.Get(),
                      choice.suggestion != nullptr ? choice.suggestion->title : std::nullopt);
    const auto option = choice.Option();
    ShowLocalizedText(optionText.Get(), option != nullptr ? option->text : std::nullopt);
    engine::GridLayoutGroup* grid = parametersGridLayoutGroup.Get();
    if (grid == nullptr) {
        return;
    }
    // The old tiles go before the test for an option, so a choice without one does not keep the
    // tiles of the choice shown before.
    GameObjectUtils::instance().DestroyAllChildren(grid->transform());
    if (option == nullptr) {
        return;
    }
    OptionParameterEntry::ShowOptionUnder(
        parametersGridLayoutGroup->transform(), *option,
        {publicOpinionSprite, moneySprite, growRateSprite, capacitySprite, vaccineSprite});
}

void ChartChoiceTooltip::PlaceBeside(const ChartChoiceMarker& marker) {
    auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
    if (rect == nullptr) {
        return;
    }
    // Runs the layout now, since the texts and tiles may just have changed and the size read below
    // has to include them.
    engine::UiSystem::Layout();
    const engine::Vector3 point = marker.transform().position();
    const engine::Rect own = rect->rect();
    const engine::Vector3 scale = rect->lossyScale();
    const float width = own.width * scale.x;
    const float height = own.height * scale.y;
    // The panel's centre, above the marker.
    float x = point.x;
    // For a marker at y 100 and a panel 80 high, the centre is 100 + 24 + 40 = 164 and the lower
    // edge 124. With the top bound at 200 the upper edge, 204, does not fit, so the centre becomes
    // 100 - 24 - 40 = 36.
    float y = point.y + GAP + height / 2.0f;
    if (const engine::RectTransform* area = RectOf(bounds.Get())) {
        const auto corners = area->WorldCorners();
        const float left = corners[0].x;
        const float bottom = corners[0].y;
        const float right = corners[2].x;
        const float top = corners[2].y;
        if (y + height / 2.0f > top) {
            y = point.y - GAP - height / 2.0f;  // no room above: below it
        }
        // std::clamp needs a lower limit no greater than the upper one. The inner max ensures that
        // for a panel wider than the bounds, which then lines up with their left edge.
        x = std::clamp(x, left + width / 2.0f, std::max(left + width / 2.0f, right - width / 2.0f));
        y = std::clamp(y, bottom + height / 2.0f,
                       std::max(bottom + height / 2.0f, top - height / 2.0f));
    }
    const engine::Vector2 pivot = rect->pivot();
    // SetPosition places the pivot, not the centre: with pivot.x 0 the x moves half a width to the
    // left, and with 0.5 it stays.
    rect->SetPosition({x + (pivot.x - 0.5f) * width, y + (pivot.y - 0.5f) * height, 0.0f});
}

}  // namespace tarnwick
