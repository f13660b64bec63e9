#pragma once

// The vaccine progress bar: the fill is scaled horizontally from its left end, and a slanted
// border sprite, kept outside the fill so it is never stretched, follows a point at the fill's
// right end. The fill keeps a depth scale of 1 so its placement stays invertible for hit tests.
// With a `growingTime` the HUD's changes grow the fill to its new length instead of jumping, and
// `changeLabel` is tinted good or bad for the player meanwhile (ChangeHighlight).

#include "foundation/BaseBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "screens/ChangeHighlight.h"

namespace tarnwick {
namespace engine {
class Canvas;
class ComponentType;
class Text;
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
    // Seconds a change takes to grow the fill; 0 shows every change at once.
    float growingTime = 0.0f;
    float settlingTime = 0.6f;
    engine::Color goodColor = engine::Color::FromBytes(0x00, 0xa6, 0xa6);
    engine::Color badColor = engine::Color::FromBytes(0xff, 0x5a, 0x5f);
    // The text tinted while a change grows the bar; none tints nothing.
    engine::Ref<engine::Text> changeLabel;

    // Shows `percentage` of the full bar (0 empty, 1 full).
    void UpdateBar(float percentage);
    // Grows the bar to `percentage` over growingTime; the first showing is at once.
    void GrowTo(float percentage);
    // The part of the bar on show.
    float ShownPercentage() const { return shown_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void MoveBorderToPivot();
    ChangeHighlight::Style Style() const;
    void TintLabel(engine::Color color);

    ChangeHighlight highlight_;
    engine::Color labelColor_ = engine::Color::White();
    float from_ = 0.0f;
    float target_ = 0.0f;
    float shown_ = 0.0f;
    bool hasValue_ = false;
};

}  // namespace tarnwick
