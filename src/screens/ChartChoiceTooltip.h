#pragma once

// The small panel that tells a past day's choice on the chart: the day and the suggestion's
// title, the option taken and a tile for each of its effects. It stands above the marker it
// tells, kept inside its bounds (the chart's frame), and only one marker's choice shows at a
// time. A choice shown by a hover goes when the pointer leaves; one shown by a tap stays.

#include "foundation/BaseBehaviour.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <memory>

namespace tarnwick {
namespace engine {
class ComponentType;
class GameObject;
class GridLayoutGroup;
class Sprite;
class Text;
}  // namespace engine

class ChartChoiceMarker;

class ChartChoiceTooltip : public BaseBehaviour {
public:
    static constexpr const char* DAY_LOCALIZATION_ID = "Chart_ChoiceDay";

    static void DescribeType(engine::ComponentType& type);

    // "Day N", from DAY_LOCALIZATION_ID.
    engine::Ref<engine::Text> dayText;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> optionText;
    // Parent of the effect tiles.
    engine::Ref<engine::GridLayoutGroup> parametersGridLayoutGroup;
    // The rectangle the panel never leaves.
    engine::Ref<engine::GameObject> bounds;
    std::shared_ptr<const engine::Sprite> moneySprite;
    std::shared_ptr<const engine::Sprite> publicOpinionSprite;
    std::shared_ptr<const engine::Sprite> growRateSprite;
    std::shared_ptr<const engine::Sprite> capacitySprite;
    std::shared_ptr<const engine::Sprite> vaccineSprite;

    // Tells the marker's choice; `pinned` when tapped.
    void Show(ChartChoiceMarker& marker, bool pinned);
    // Hides the panel when it tells this marker's choice.
    void HideFor(const ChartChoiceMarker& marker);
    void Hide();
    // A tap: shows the marker's choice pinned, or hides it when it already is.
    void Toggle(ChartChoiceMarker& marker);
    bool IsShowing(const ChartChoiceMarker& marker) const;
    bool IsPinned() const { return pinned_; }

private:
    void Fill(const ChartChoiceMarker& marker);
    // Above the marker, or below it when there is no room above, kept inside `bounds`.
    void PlaceBeside(const ChartChoiceMarker& marker);

    engine::Ref<ChartChoiceMarker> shownFor_;
    bool pinned_ = false;
};

}  // namespace tarnwick
