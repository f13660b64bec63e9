#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/input/PointerEvent.h"
#include "platform/math/Vector2.h"

namespace tarnwick::engine {

class Button;
class ComponentType;

// Routes the frame's input to the UI. A press hit-tests the raycast targets (top layer first,
// last drawn first), selects the object hit and presses the nearest interactable button at or
// above it; a release over the same button clicks it, anywhere else clicks nothing. A navigation
// key clicks the topmost visible button that takes it as a shortcut and that a tap at its centre
// would reach (a modal layer over it blocks the key as it blocks taps). Next and Previous (Tab,
// Shift+Tab) move the keyboard focus through the buttons a tap could reach, in drawing order,
// wrapping round; Submit then clicks the focused button while a tap could still reach it, and
// otherwise the Submit shortcut. A press of the pointer drops the focus. The first enabled
// event system is the current one; the others stay idle.
class EventSystem : public Component {
public:
    static void DescribeType(ComponentType& type);
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* object) { selected_ = object; }
    // The button a press at this screen pixel would reach, or nullptr.
    static Button* ButtonAt(Vector2 screenPoint);
    // The button the keyboard focus is on, or nullptr.
    Button* focusedButton() const { return focused_.Get(); }
    // Puts the keyboard focus on the button (nullptr: on none), as Tab would.
    void SetFocusedButton(Button* button) { Focus(button); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void PointerDown(Vector2 position);
    void PointerUp(Vector2 position);
    void PointerMove(Vector2 position);
    void ClickShortcut(NavigationKey key);
    void MoveFocus(int step);
    void Focus(Button* button);
    bool ClickFocused();

    Ref<GameObject> selected_;
    Ref<Button> pressed_;
    Ref<Button> hovered_;
    Ref<Button> focused_;
};

}  // namespace tarnwick::engine
