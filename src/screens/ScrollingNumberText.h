#pragma once

// A counter that rolls its text towards a target one step at a time. The time between steps is
// `scrollingTime` divided by the distance to the target when the target is set, so a roll of
// any length takes about scrollingTime / stepValue seconds. Nothing in the game's code drives
// it; animations and listeners call its two operations by name.

#include "foundation/BaseBehaviour.h"
#include "foundation/Timer.h"
#include "platform/core/Ref.h"

#include <string>

namespace tarnwick {
namespace engine {
class ComponentType;
class Text;
}  // namespace engine

class ScrollingNumberText : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    engine::Ref<engine::Text> scrollingText;
    float scrollingTime = 1.0f;
    // The size of one step; its sign is ignored.
    float stepValue = 1.0f;
    // Written after the number, e.g. "%".
    std::string suffix;
    float targetValue = 0.0f;
    float currentValue = 0.0f;
    Timer timer;

    void SetTargetValue(float target);
    // Jumps to `value` and shows it at once.
    void ForceTextValue(float value);

protected:
    void Start() override;
    void Update() override;

private:
    void StepTowardsTarget();
    void ShowCurrentValue();
};

}  // namespace tarnwick
