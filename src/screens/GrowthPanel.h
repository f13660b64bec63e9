#pragma once

#include "foundation/BaseBehaviour.h"
#include "platform/core/Ref.h"

namespace tarnwick {
namespace engine {
class ComponentType;
class Text;
}  // namespace engine

class UIBlinkText;

// Blinks the growth rate value while in its danger zone: the chart's prediction overflowing the
// capacity before the game's last day.
class GrowthPanel : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    engine::Ref<engine::Text> growthPanelText;
    engine::Ref<UIBlinkText> uiBlinkText;

protected:
    void Update() override;
};

}  // namespace tarnwick
