#pragma once

// The suggestion's card under a finger: dragged sideways it follows the finger with a slight
// tilt, and let go past the swipe rule's threshold it picks the option shown on that side, the
// same way a tap on that option does (an unaffordable one is still asked about). Let go short of
// it, the card springs back and nothing is picked. The card rests at the position its entrance
// left it in; it takes no drag while it slides in or out, or once an option is taken.

#include "foundation/BaseBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/DragHandler.h"
#include "screens/SwipeRule.h"

#include <vector>

namespace tarnwick {
namespace engine {
class ComponentType;
}

class SuggestionEntry;

class SwipeCard : public BaseBehaviour, public engine::DragHandler {
public:
    static void DescribeType(engine::ComponentType& type);

    engine::Ref<SuggestionEntry> suggestionEntry;
    float pickFraction = SwipeRule{}.pickFraction;
    float flingSpeed = SwipeRule{}.flingSpeed;
    // The card's tilt, in degrees, when dragged a whole width aside.
    float maxTiltDegrees = 5.0f;
    float springSeconds = 0.2f;

    bool AcceptsDrag() const override;
    void OnBeginDrag(engine::Vector2 pressPosition, engine::Vector2 position) override;
    void OnDrag(engine::Vector2 position) override;
    void OnEndDrag(engine::Vector2 position) override;

    // How far the card stands from where it rests, in canvas units, screen right positive.
    float offset() const { return offset_; }
    bool isDragged() const { return dragging_; }

protected:
    void OnDisable() override;
    void Update() override;

private:
    float CanvasUnitsPerPixel() const;
    float CardWidth() const;
    void Place(float offset);
    void Follow(engine::Vector2 position);
    // The speed of the last moves, canvas units per second; 0 for a finger that rested.
    float RecentVelocity();

    bool dragging_ = false;
    bool springing_ = false;
    float pressX_ = 0.0f;
    float restX_ = 0.0f;
    float offset_ = 0.0f;
    struct Sample {
        double time;
        float offset;
    };
    // Where the card stood at each move of the last moments, oldest first.
    std::vector<Sample> samples_;
    float springFrom_ = 0.0f;
    float springElapsed_ = 0.0f;
};

}  // namespace tarnwick
