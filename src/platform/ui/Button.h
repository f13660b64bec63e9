#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/scene/PersistentEvent.h"

namespace tarnwick::engine {

class ComponentType;
class Graphic;

// A pressable control. Its target graphic is tinted by state (normal, highlighted under the
// mouse, pressed, disabled); a press and release over it clicks it, running `onClick`.
// `shortcut` lets the keyboard reach it: Back is taken by Escape, Submit by Return, the topmost
// such button on screen first.
class Button : public Component {
public:
    enum class Shortcut { None, Back, Submit };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    static void DescribeType(ComponentType& type);

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color highlightedColor = Color::FromBytes(0xf0, 0xf0, 0xf0);
    Color pressedColor = Color::FromBytes(0xc8, 0xc8, 0xc8);
    Color disabledColor = Color::FromBytes(0xc8, 0xc8, 0xc8, 0x80);
    Shortcut shortcut = Shortcut::None;
    PersistentEvent onClick;

    // Clicks as a release over it would (tests and keyboard shortcuts).
    void Click();
    State state() const { return state_; }
    // Set by the event system as the pointer moves, presses and releases.
    void SetPressed(bool pressed);
    void SetHighlighted(bool highlighted);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyState();

    bool interactable_ = true;
    bool pressed_ = false;
    bool highlighted_ = false;
    State state_ = State::Normal;
};

}  // namespace tarnwick::engine
