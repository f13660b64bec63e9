#pragma once

#include "foundation/BaseBehaviour.h"
#include "platform/core/Ref.h"
#include "player/EExactEffects.h"

namespace tarnwick {
namespace engine {
class ComponentType;
class GameObject;
}  // namespace engine

// The settings cell of what the option buttons tell about their effects: it shows the current
// value (off, direction or exact), and a click moves to the next one and saves.
class ExactEffectsButton : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    // The three looks of the value; exactly one shows.
    engine::Ref<engine::GameObject> offLook;
    engine::Ref<engine::GameObject> directionLook;
    engine::Ref<engine::GameObject> exactLook;

    void SetState(EExactEffects value);
    EExactEffects GetState() const { return state_; }
    void OnClick();

protected:
    void OnEnable() override;

private:
    EExactEffects state_ = EExactEffects::DIRECTION;
};

}  // namespace tarnwick
