#pragma once

// The vaccine progress bar: the fill is scaled horizontally from its left end, and a slanted
// border sprite, kept outside the fill so it is never stretched, follows a point at the fill's
// right end. The fill keeps a depth scale of 1 so its placement stays invertible for hit tests.

#include "foundation/BaseBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace tarnwick {
namespace engine {
class Canvas;
class ComponentType;
class Transform;
}  // namespace engine

class VaccineBar : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    // The fill, scaled horizontally by the progress.
    engine::Ref<engine::Transform> barTransform;
    engine::Ref<engine::Canvas> barSpriteCanvas;
    // A point at the right end of the fill that moves with its scale.
    engine::Ref<engine::Transform> rightBorderPivotTransform;
    // The slanted border sprite that follows that point.
    engine::Ref<engine::Transform> diagonalBorderSpriteTransform;
    // The pivot's world position when the bar started.
    engine::Vector3 rightBorderPivotStartPosition;

    // Shows `percentage` of the full bar (0 empty, 1 full).
    void UpdateBar(float percentage);

protected:
    void Start() override;

private:
    void MoveBorderToPivot();
};

}  // namespace tarnwick
