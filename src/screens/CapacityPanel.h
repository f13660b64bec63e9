#pragma once

#include "foundation/BaseBehaviour.h"
#include "platform/core/Ref.h"

namespace tarnwick {
namespace engine {
class ComponentType;
class Text;
}  // namespace engine

class UIBlinkText;

// Blinks the capacity value while in its danger zone: the charted patients over capacity beyond the
// capacityWarningThreshold.
class CapacityPanel : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    engine::Ref<engine::Text> capacityPanel;
    engine::Ref<UIBlinkText> uiBlinkText;

protected:
    void Update() override;
};

}  // namespace tarnwick
