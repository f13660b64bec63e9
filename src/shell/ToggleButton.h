#pragma once

#include "foundation/BaseBehaviour.h"
#include "platform/core/Ref.h"

namespace tarnwick {
namespace engine {
class ComponentType;
class GameObject;
}  // namespace engine

// A setting that is on or off, shown by one of its two looks.
class ToggleButton : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    engine::Ref<engine::GameObject> toggleOn;
    engine::Ref<engine::GameObject> toggleOff;
    bool state = false;

    // Stores the state and shows exactly the matching look.
    void SetState(bool value);
    bool GetState() const { return state; }
};

}  // namespace tarnwick
