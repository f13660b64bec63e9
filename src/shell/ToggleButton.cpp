/*
 * Keeps an on/off value and switches between two objects that show it; derived buttons load and
 * save the setting.
 */
#include "shell/ToggleButton.h"

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentType.h"

namespace tarnwick {

void ToggleButton::DescribeType(engine::ComponentType& type) {
    type.Field("toggleOn", &ToggleButton::toggleOn, "the look while the setting is on")
        .Field("toggleOff", &ToggleButton::toggleOff, "the look while the setting is off");
}

void ToggleButton::SetState(bool value) {
    // The value is stored even when one or both looks are unset.
    state = value;
    if (engine::GameObject* on = toggleOn.Get()) {
        on->SetActive(value);
    }
    if (engine::GameObject* off = toggleOff.Get()) {
        off->SetActive(!value);
    }
}

}  // namespace tarnwick
