#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/input/PointerEvent.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Button.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tarnwick::engine {

class ComponentType;
class DragHandler;
class DrawList;
class Graphic;

// Routes the frame's input to the UI. A press hit-tests the raycast targets (top layer first,
// last drawn first), selects the object hit and presses the nearest interactable button at or
// above it; a release over the same button clicks it, anywhere else clicks nothing. A navigation
// key clicks the topmost visible button that takes it as a shortcut and that a tap at its centre
// would reach (a modal layer over it blocks the key as it blocks taps). Next and Previous (Tab,
// Shift+Tab) move the keyboard focus through the buttons a tap could reach, in drawing order,
// wrapping round; Submit then clicks the focused button while a tap could still reach it, and
// otherwise the Submit shortcut. A press of the pointer drops the focus, and so does the focused
// button leaving the screen. A button with `focusOnEnable` (a dialog's main button) takes the
// focus each time it is shown, so a dialog never opens with the focus left on the screen below.
// The focused button, while a tap could reach it, is drawn with a focus ring: a band in
// `focusRingColor` between two thin edges in `focusRingEdgeColor` around its rectangle, so it
// shows on light and dark buttons alike.
//
// In a right-to-left layout the screens are mirrored, so a button authored as the left one of
// a pair is drawn on the right: the Left and Right keys then pick the button the player sees on
// that side (a mirrored button's Left shortcut is taken by the Right key, and the other way).
// A pointer held down on a DragHandler (or on one of its children) and moved past DRAG_SLOP drags
// it: the button pressed under it is let go without a click, and the handler follows the pointer
// until it is released. Only the pointer that went down first drags; other fingers are ignored
// until it is lifted.
// The first enabled event system is the current one; the others stay idle.
class EventSystem : public Component {
public:
    static void DescribeType(ComponentType& type);
    static EventSystem* current();
    // How far a held pointer moves before it drags, as a fraction of the screen's height (about
    // 12 pixels on a 1080-pixel screen), so a shaky tap still clicks.
    static constexpr float DRAG_SLOP = 0.011f;

    Color focusRingColor = Color::FromBytes(0xff, 0xc1, 0x45);
    Color focusRingEdgeColor = Color::FromBytes(0x22, 0x22, 0x22);
    // Width of the ring's coloured band and of each edge, and the gap between the ring and the
    // button, in canvas units.
    float focusRingWidth = 6.0f;
    float focusRingEdgeWidth = 2.0f;
    float focusRingGap = 4.0f;

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* object) { selected_ = object; }
    // The button a press at this screen pixel would reach, or nullptr.
    static Button* ButtonAt(Vector2 screenPoint);
    // The button the keyboard focus is on, or nullptr.
    Button* focusedButton() const { return focused_.Get(); }
    // Puts the keyboard focus on the button (nullptr: nowhere).
    void Focus(Button* button);
    // The shortcut a navigation key stands for on this button: Left and Right swap on a button
    // placed mirrored by a right-to-left layout.
    static Button::Shortcut ShortcutFor(NavigationKey key, const Button& button);
    // Where in a layer's graphics (drawn at `scale` pixels per unit) the focus ring goes: the
    // index of the last graphic of the focused button's subtree, so the ring is drawn over the
    // button and under whatever is drawn after it; none when the layer does not draw the focused
    // button or a tap could not reach it.
    std::optional<std::size_t> FocusRingSlot(const std::vector<Graphic*>& graphics,
                                             float scale) const;
    // Adds the focus ring around the focused button to a layer's draw list.
    void DrawFocusRing(DrawList& list) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void PointerDown(const PointerEvent& event);
    void PointerUp(const PointerEvent& event);
    void PointerMove(const PointerEvent& event);
    void Hover(Vector2 position);
    // Starts the drag once the held pointer has moved far enough; true while it drags.
    bool Dragging(Vector2 position);
    DragHandler* dragHandler() const;
    void ClickShortcut(NavigationKey key);
    void MoveFocus(int step);
    bool ClickFocused();
    // Drops a focus whose button is no longer shown or no longer takes presses.
    void DropVanishedFocus();

    Ref<GameObject> selected_;
    Ref<Button> pressed_;
    Ref<Button> hovered_;
    Ref<Button> focused_;
    // The pointer held down, where it went down, and the drag handler under it.
    std::optional<std::int64_t> heldPointer_;
    Vector2 pressPosition_{};
    Ref<Component> dragTarget_;
    bool dragging_ = false;
};

}  // namespace tarnwick::engine
