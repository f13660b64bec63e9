#pragma once

#include "foundation/BaseBehaviour.h"
#include "platform/core/Ref.h"

namespace tarnwick {
namespace engine {
class ComponentType;
class Text;
}  // namespace engine

class UIBlinkText;

// Blinks the money value while in its danger zone: money below the session's moneyWarningThreshold.
class MoneyPanel : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    engine::Ref<engine::Text> moneyText;
    engine::Ref<UIBlinkText> uiBlinkText;

protected:
    void Update() override;
};

}  // namespace tarnwick
