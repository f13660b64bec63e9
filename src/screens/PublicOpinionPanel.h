#pragma once

#include "foundation/BaseBehaviour.h"
#include "platform/core/Ref.h"

namespace tarnwick {
namespace engine {
class ComponentType;
class Text;
}  // namespace engine

class UIBlinkText;

// Blinks the public opinion value while in its danger zone: public opinion below the session's
// publicOpinionWarningThreshold.
class PublicOpinionPanel : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    engine::Ref<engine::Text> publicOpinionText;
    engine::Ref<UIBlinkText> uiBlinkText;

protected:
    void Update() override;
};

}  // namespace tarnwick
