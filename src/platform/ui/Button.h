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
// `shortcut` and `alternateShortcut` let the keyboard reach it: Back is taken by Escape, Submit
// by Return, Left and Right by the arrows, Digit1..3 and A, B by those keys. A key clicks the
// topmost such button that a tap at its centre would reach, so a modal layer over a button also
// keeps the keyboard from it. Tab moves the keyboard focus through the buttons a tap could reach
// (those with `tabStop`), and Return then clicks the focused one; a button with `focusOnEnable`
// takes the focus whenever it is shown.
class Button : public Component {
public:
    enum class Shortcut { None, Back, Submit, Left, Right, Digit1, Digit2, Digit3, A, B };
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
    Shortcut alternateShortcut = Shortcut::None;
    bool TakesShortcut(Shortcut key) const {
        return key != Shortcut::None && (shortcut == key || alternateShortcut == key);
    }
    PersistentEvent onClick;
    // Whether Tab stops on it; off for full-screen layers that only catch taps.
    bool tabStop = true;
    // Takes the keyboard focus each time it is shown (a dialog's main button).
    bool focusOnEnable = false;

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
