/*
 * Keeps a button's visual state in step with its flags and passes clicks to its listeners. The
 * interactable, pressed and highlighted flags are each stored by a setter that then calls
 * ApplyState, the one place that derives the state and tints the target graphic. Clicking is a
 * separate path: Click checks that the button can act and invokes onClick without touching the
 * pressed flag or the tint.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

#include <string>
#include <utility>
#include <vector>

namespace tarnwick::engine {
namespace {
// Both shortcut fields are described with this list, so an entry added here applies to the two of
// them.
std::vector<std::pair<std::string, Button::Shortcut>> ShortcutNames() {
    using S = Button::Shortcut;
    return {{"None", S::None},     {"Back", S::Back},
            {"Submit", S::Submit}, {"Left", S::Left},
            {"Right", S::Right},   {"Digit1", S::Digit1},
            {"Digit2", S::Digit2}, {"Digit3", S::Digit3},
            {"A", S::A},           {"B", S::B}};
}
}  // namespace

void Button::DescribeType(ComponentType& type) {
    // Registered through its setter rather than as a plain field, so that a change also refreshes
    // the tint.
    type.Property("interactable", &Button::interactable, &Button::SetInteractable,
                  "takes presses; a button that does not is drawn in its disabled colour")
        .Field("targetGraphic", &Button::targetGraphic, "the graphic tinted by the button's state")
        .Field("normalColor", &Button::normalColor, "tint at rest")
        .Field("highlightedColor", &Button::highlightedColor, "tint under the mouse")
        .Field("pressedColor", &Button::pressedColor, "tint while pressed")
        .Field("disabledColor", &Button::disabledColor, "tint when not interactable")
        .EnumField("shortcut", &Button::shortcut, ShortcutNames(),
                   "the key that clicks it: Back is Escape, Submit is Return, Left and Right "
                   "the arrows, Digit1..Digit3 and A, B those keys")
        .EnumField("alternateShortcut", &Button::alternateShortcut, ShortcutNames(),
                   "a second key that clicks it")
        .Field("onClick", &Button::onClick, "listeners called when it is clicked")
        .Field("tabStop", &Button::tabStop, "whether Tab stops on it")
        .Field("focusOnEnable", &Button::focusOnEnable,
               "takes the keyboard focus each time it is shown: a dialog's main button")
        .Method("Click", &Button::Click, "clicks the button");
}

void Button::Awake() {
    // A graphic that is already assigned wins; otherwise one on the same object is used, if there
    // is one.
    if (!targetGraphic) {
        targetGraphic = gameObject().GetComponent<Graphic>();
    }
}

void Button::OnEnable() {
    ApplyState();
    if (focusOnEnable) {
        if (EventSystem* events = EventSystem::current()) {
            events->Focus(this);
        }
    }
}

void Button::OnDisable() {
    // Cleared so that a button hidden while pressed or under the mouse does not come back still
    // tinted that way.
    pressed_ = false;
    highlighted_ = false;
    ApplyState();
}

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    ApplyState();
}

void Button::Click() {
    // A disabled or inactive button ignores the call silently, whoever makes it.
    if (interactable_ && isActiveAndEnabled()) {
        onClick.Invoke();
    }
}

void Button::SetPressed(bool pressed) {
    pressed_ = pressed;
    ApplyState();
}

void Button::SetHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    ApplyState();
}

void Button::ApplyState() {
    // The order sets the priority: a button both pressed and highlighted shows as pressed, and one
    // that is not interactable shows as disabled whatever the other flags say. Those flags are
    // kept, so they show again once it is interactable.
    if (!interactable_) {
        state_ = State::Disabled;
    } else if (pressed_) {
        state_ = State::Pressed;
    } else if (highlighted_) {
        state_ = State::Highlighted;
    } else {
        state_ = State::Normal;
    }
    if (Graphic* graphic = targetGraphic.Get()) {
        // Indexed by the numeric value of State, so this order must match the enum's: normal,
        // highlighted, pressed, disabled.
        const Color tints[] = {normalColor, highlightedColor, pressedColor, disabledColor};
        graphic->SetTint(tints[static_cast<int>(state_)]);
    }
}

}  // namespace tarnwick::engine
