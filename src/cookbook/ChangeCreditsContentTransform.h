#pragma once

// Carries its object along the straight line between two marker rectangles, at one world unit
// per second of game time from its first frame tick, and stops at the end marker. Markers at the
// same place put it there at once.

#include "foundation/BaseBehaviour.h"
#include "platform/core/Ref.h"

namespace tarnwick {
namespace engine {
class ComponentType;
class RectTransform;
}  // namespace engine

class ChangeCreditsContentTransform : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    engine::Ref<engine::RectTransform> ContentStartPosition;
    engine::Ref<engine::RectTransform> ContentEndPosition;
    // Seconds of game time at the first frame tick.
    float StartTime = 0.0f;
    float TotalDistanceToDestination = 0.0f;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace tarnwick
