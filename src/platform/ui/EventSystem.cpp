/*
 * Turns the frame's pointer and key events into presses, clicks, drags, highlights and keyboard
 * focus. Update lays the UI out, drops a focus that no longer holds, then handles the pointer
 * events and after them the keys. A press records the held pointer, the button and the drag target
 * together; later moves may turn it into a drag, which gives up the button, and the release ends
 * whichever of the two is left. Keyboard reachability goes through ButtonAt, the same hit test
 * that a pointer release uses.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/ChangeTracker.h"
#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/Button.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tarnwick::engine {
namespace {
// Enabled systems in the order they were enabled; the front one is current. When it is disabled,
// the next in line takes over.
std::vector<EventSystem*>& Enabled() {
    static std::vector<EventSystem*> systems;
    return systems;
}

// The search ends at the nearest Button even when that one is disabled or not interactable, so a
// press on a disabled button does not fall through to a button further up.
Button* InteractableButtonAtOrAbove(GameObject* object) {
    for (; object != nullptr; object = object->parent()) {
        if (auto* button = object->GetComponent<Button>(); button != nullptr) {
            return button->isActiveAndEnabled() && button->interactable() ? button : nullptr;
        }
    }
    return nullptr;
}

// The first enabled drag handler on the object or above it, as its component.
Component* DragTargetAtOrAbove(GameObject* object) {
    // Unlike the button search, this one goes on past a handler that is disabled or declines the
    // drag, so a parent can still take it. The component is returned rather than the handler
    // because dragTarget_ holds a component; dragHandler() casts it back.
    for (; object != nullptr; object = object->parent()) {
        for (const auto& component : object->components()) {
            auto* handler = dynamic_cast<DragHandler*>(component.get());
            if (handler != nullptr && component->isActiveAndEnabled() && handler->AcceptsDrag()) {
                return component.get();
            }
        }
    }
    return nullptr;
}

Button::Shortcut AuthoredShortcutFor(NavigationKey key) {
    switch (key) {
        case NavigationKey::Back:
            return Button::Shortcut::Back;
        case NavigationKey::Submit:
            return Button::Shortcut::Submit;
        case NavigationKey::Left:
            return Button::Shortcut::Left;
        case NavigationKey::Right:
            return Button::Shortcut::Right;
        case NavigationKey::Digit1:
            return Button::Shortcut::Digit1;
        case NavigationKey::Digit2:
            return Button::Shortcut::Digit2;
        case NavigationKey::Digit3:
            return Button::Shortcut::Digit3;
        case NavigationKey::A:
            return Button::Shortcut::A;
        case NavigationKey::B:
            return Button::Shortcut::B;
        // These keys click no button by shortcut: TakesShortcut refuses None. Update sends Next
        // and Previous to MoveFocus before a shortcut is looked up.
        case NavigationKey::Next:
        case NavigationKey::Previous:
        case NavigationKey::F9:
            return Button::Shortcut::None;
    }
    return Button::Shortcut::None;
}

// Whether a tap at the centre of the button's graphic would reach the button, which nothing
// drawn over it blocks.
bool TapReaches(Button& button, Graphic& graphic, float scale) {
    const RectTransform* rect = graphic.rectTransform();
    if (rect == nullptr) {
        return true;
    }
    // The midpoint of two opposite corners is the centre even when the rectangle is turned or
    // mirrored.
    const auto corners = rect->WorldCorners();
    const Vector2 centre{(corners[0].x + corners[2].x) * 0.5f,
                         (corners[0].y + corners[2].y) * 0.5f};
    return EventSystem::ButtonAt(UiSystem::CanvasToScreen(centre, scale)) == &button;
}
bool Takes(const Button* button) {
    return button != nullptr && button->isActiveAndEnabled() && button->interactable();
}

// The buttons a tap could reach that Tab stops on, bottom layer first, in drawing order.
std::vector<Button*> FocusableButtons() {
    // Only graphics on the button's own object count, not those of its children. The duplicate
    // check keeps a button that is met twice from becoming two Tab stops, and the hit test comes
    // last so that it runs just for buttons that pass the other conditions.
    std::vector<Button*> buttons;
    for (const UiSystem::Layer& layer : UiSystem::Layers()) {
        for (Graphic* graphic : layer.graphics) {
            Button* button = graphic->gameObject().GetComponent<Button>();
            if (Takes(button) && button->tabStop &&
                std::find(buttons.begin(), buttons.end(), button) == buttons.end() &&
                TapReaches(*button, *graphic, layer.scale)) {
                buttons.push_back(button);
            }
        }
    }
    return buttons;
}

bool IsInSubtreeOf(const GameObject& object, const GameObject& root) {
    for (const GameObject* up = &object; up != nullptr; up = up->parent()) {
        if (up == &root) {
            return true;
        }
    }
    return false;
}

// The first graphic found on the button's own object decides. A button with no such graphic in the
// layers counts as unreachable.
bool StillReachable(Button& button) {
    for (const UiSystem::Layer& layer : UiSystem::Layers()) {
        for (Graphic* graphic : layer.graphics) {
            if (&graphic->gameObject() == &button.gameObject()) {
                return TapReaches(button, *graphic, layer.scale);
            }
        }
    }
    return false;
}
}  // namespace

void EventSystem::DescribeType(ComponentType& type) {
    type.Field("focusRingColor", &EventSystem::focusRingColor,
               "the band of the ring drawn around the focused button")
        .Field("focusRingEdgeColor", &EventSystem::focusRingEdgeColor,
               "the thin edges on both sides of the band")
        .Field("focusRingWidth", &EventSystem::focusRingWidth, "the band's width, canvas units")
        .Field("focusRingEdgeWidth", &EventSystem::focusRingEdgeWidth,
               "each edge's width, canvas units")
        .Field("focusRingGap", &EventSystem::focusRingGap,
               "the gap between the button and the ring, canvas units");
}

Button::Shortcut EventSystem::ShortcutFor(NavigationKey key, const Button& button) {
    const Button::Shortcut authored = AuthoredShortcutFor(key);
    const auto* rect = dynamic_cast<const RectTransform*>(&button.transform());
    if (rect == nullptr || !rect->IsMirrored()) {
        return authored;
    }
    // On a mirrored button the Right key gives Left, so a button authored with the Left shortcut
    // answers to Right. Other keys are the same on both sides.
    switch (authored) {
        case Button::Shortcut::Left:
            return Button::Shortcut::Right;
        case Button::Shortcut::Right:
            return Button::Shortcut::Left;
        default:
            return authored;
    }
}

EventSystem* EventSystem::current() {
    return Enabled().empty() ? nullptr : Enabled().front();
}

void EventSystem::OnEnable() {
    Enabled().push_back(this);
}

// Leaves no press or drag hanging when the system goes away. The handler has to be fetched before
// dragTarget_ is reset, and it is given the press position as the end because no pointer event is
// at hand here.
void EventSystem::OnDisable() {
    std::erase(Enabled(), this);
    if (Button* button = pressed_.Get()) {
        button->SetPressed(false);
    }
    pressed_.Reset();
    if (DragHandler* handler = dragHandler(); handler != nullptr && dragging_) {
        handler->OnEndDrag(pressPosition_);
    }
    heldPointer_.reset();
    dragTarget_.Reset();
    dragging_ = false;
}

Button* EventSystem::ButtonAt(Vector2 screenPoint) {
    Graphic* hit = UiSystem::Raycast(screenPoint);
    return hit != nullptr ? InteractableButtonAtOrAbove(&hit->gameObject()) : nullptr;
}

void EventSystem::Update() {
    if (current() != this) {
        return;
    }
    UiSystem::Layout();
    // Runs before the events so that a Submit in this frame does not go to a button that has since
    // been hidden or disabled. Pointer events come before keys, so a press in the same frame has
    // already dropped the focus when Submit is handled.
    DropVanishedFocus();
    for (const PointerEvent& event : Input::pointerEvents()) {
        switch (event.kind) {
            case PointerEvent::Kind::Down:
                PointerDown(event);
                break;
            case PointerEvent::Kind::Up:
                PointerUp(event);
                break;
            case PointerEvent::Kind::Move:
                PointerMove(event);
                break;
        }
    }
    for (const NavigationKey key : Input::navigationKeys()) {
        if (key == NavigationKey::Next || key == NavigationKey::Previous) {
            MoveFocus(key == NavigationKey::Next ? 1 : -1);
        } else if (key != NavigationKey::Submit || !ClickFocused()) {
            // Submit gets here just when ClickFocused returned false, so one key press does not
            // click both the focused button and a Submit shortcut.
            ClickShortcut(key);
        }
    }
}

void EventSystem::PointerDown(const PointerEvent& event) {
    if (heldPointer_ && *heldPointer_ != event.pointerId) {
        return;  // a second finger while the first is down
    }
    Focus(nullptr);
    Graphic* hit = UiSystem::Raycast(event.position);
    // The object hit is selected first and replaced by the button when there is one, so pressing a
    // label selects its button. A press on nothing clears the selection.
    selected_ = hit != nullptr ? &hit->gameObject() : nullptr;
    Button* button = hit != nullptr ? InteractableButtonAtOrAbove(&hit->gameObject()) : nullptr;
    if (button != nullptr) {
        selected_ = &button->gameObject();
        button->SetPressed(true);
    }
    pressed_ = button;
    // Held even when the press hit nothing, so that a second pointer stays ignored until this one
    // is lifted.
    heldPointer_ = event.pointerId;
    pressPosition_ = event.position;
    dragTarget_ = hit != nullptr ? DragTargetAtOrAbove(&hit->gameObject()) : nullptr;
    dragging_ = false;
}

// Ends the press or the drag of the held pointer. The handler is read before dragging_ and
// dragTarget_ are cleared, since it depends on both. If the handler went inactive during the drag,
// the code falls through to the press, but the drag's start already emptied pressed_, so nothing
// is clicked.
void EventSystem::PointerUp(const PointerEvent& event) {
    if (!heldPointer_ || *heldPointer_ != event.pointerId) {
        return;
    }
    heldPointer_.reset();
    DragHandler* handler = dragging_ ? dragHandler() : nullptr;
    dragging_ = false;
    dragTarget_.Reset();
    if (handler != nullptr) {
        handler->OnEndDrag(event.position);
        return;
    }
    Button* pressed = pressed_.Get();
    pressed_.Reset();
    if (pressed == nullptr) {
        return;
    }
    pressed->SetPressed(false);
    // The button is looked up again at the release point, so one that was covered or made
    // non-interactable while held is let go without a click.
    if (ButtonAt(event.position) == pressed) {
        pressed->Click();
    }
}

// A move that drags does not update the hover, so highlights stay put during a drag. Pointers
// other than 0 never change the hover.
void EventSystem::PointerMove(const PointerEvent& event) {
    if (heldPointer_ && *heldPointer_ == event.pointerId && Dragging(event.position)) {
        return;
    }
    if (event.pointerId == 0) {
        Hover(event.position);
    }
}

// Checked anew at each use, so a target disabled in the middle of a drag gets no further calls.
DragHandler* EventSystem::dragHandler() const {
    Component* target = dragTarget_.Get();
    return target != nullptr && target->isActiveAndEnabled() ? dynamic_cast<DragHandler*>(target)
                                                             : nullptr;
}

bool EventSystem::Dragging(Vector2 position) {
    DragHandler* handler = dragHandler();
    if (handler == nullptr) {
        dragging_ = false;
        return false;
    }
    if (!dragging_) {
        // On a 1080-pixel-high screen the slop is 11.88 pixels: a move of (9, 7), about 11.4 long,
        // is still a tap, while (9, 8), about 12.04, starts the drag.
        const float slop = DRAG_SLOP * static_cast<float>(Screen::height());
        const Vector2 moved = position - pressPosition_;
        if (std::hypot(moved.x, moved.y) < slop) {
            return false;
        }
        // The press is given up before the handler hears of the drag, so the coming release finds
        // no button to click. This first move reaches the handler through OnBeginDrag alone;
        // OnDrag starts with the next one.
        dragging_ = true;
        if (Button* pressed = pressed_.Get()) {
            pressed->SetPressed(false);
        }
        pressed_.Reset();
        handler->OnBeginDrag(pressPosition_, position);
        return true;
    }
    handler->OnDrag(position);
    return true;
}

void EventSystem::Hover(Vector2 position) {
    Button* over = ButtonAt(position);
    if (over == hovered_.Get()) {
        return;
    }
    if (Button* previous = hovered_.Get()) {
        previous->SetHighlighted(false);
    }
    hovered_ = over;
    if (over != nullptr) {
        over->SetHighlighted(true);
    }
}

void EventSystem::ClickShortcut(NavigationKey key) {
    const std::vector<UiSystem::Layer> layers = UiSystem::Layers();
    // Both loops run backwards because later layers and graphics are drawn on top. The shortcut is
    // worked out per button, since mirroring can differ between them. Returning after the first
    // click limits a key to one button and ends the walk before the graphics are touched again,
    // whatever the click changed.
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        for (auto graphic = layer->graphics.rbegin(); graphic != layer->graphics.rend();
             ++graphic) {
            Button* button = (*graphic)->gameObject().GetComponent<Button>();
            if (button != nullptr && button->isActiveAndEnabled() && button->interactable() &&
                button->TakesShortcut(ShortcutFor(key, *button)) &&
                TapReaches(*button, **graphic, layer->scale)) {
                button->Click();
                return;
            }
        }
    }
}

}  // namespace tarnwick::engine

namespace tarnwick::engine {

void EventSystem::MoveFocus(int step) {
    const std::vector<Button*> buttons = FocusableButtons();
    if (buttons.empty()) {
        Focus(nullptr);
        return;
    }
    const auto at = std::find(buttons.begin(), buttons.end(), focused_.Get());
    const auto count = static_cast<std::ptrdiff_t>(buttons.size());
    // Used when no listed button has the focus: forward starts at the first button, backward at
    // the last.
    std::ptrdiff_t next = step > 0 ? 0 : count - 1;
    if (at != buttons.end()) {
        // Adding count keeps the left side of % from going negative. With three buttons, Next from
        // index 2 gives (2 + 1 + 3) % 3 = 0, and Previous from index 0 gives (0 - 1 + 3) % 3 = 2.
        next = ((at - buttons.begin()) + step + count) % count;
    }
    Focus(buttons[static_cast<std::size_t>(next)]);
}

void EventSystem::Focus(Button* button) {
    Button* previous = focused_.Get();
    if (previous == button) {
        return;
    }
    // A button that the pointer is over keeps its highlight when it loses the focus. Dropping the
    // focus leaves selected_ as it was; gaining it moves the selection along.
    if (previous != nullptr && previous != hovered_.Get()) {
        previous->SetHighlighted(false);
    }
    focused_ = button;
    ChangeTracker::Touch();
    if (button != nullptr) {
        button->SetHighlighted(true);
        selected_ = &button->gameObject();
    }
}

// Makes no hit test, so a button that is merely covered keeps the focus for now. FocusRingSlot
// then hides its ring, and a Submit drops the focus through ClickFocused.
void EventSystem::DropVanishedFocus() {
    if (focused_ && !Takes(focused_.Get())) {
        Focus(nullptr);
    }
}

std::optional<std::size_t> EventSystem::FocusRingSlot(const std::vector<Graphic*>& graphics,
                                                      float scale) const {
    Button* button = focused_.Get();
    if (!Takes(button)) {
        return std::nullopt;
    }
    std::optional<std::size_t> slot;
    bool reachable = false;
    for (std::size_t index = 0; index < graphics.size(); ++index) {
        const GameObject& object = graphics[index]->gameObject();
        if (&object == &button->gameObject()) {
            reachable = TapReaches(*button, *graphics[index], scale);
        }
        // With graphics background, button, label, other, where the label is the button's child,
        // slot goes from 1 to 2 and the ring belongs after the label. The result also needs the
        // button's own graphic in this layer; a layer holding just its children gives none.
        if (IsInSubtreeOf(object, button->gameObject())) {
            slot = index;
        }
    }
    return reachable ? slot : std::nullopt;
}

void EventSystem::DrawFocusRing(DrawList& list) const {
    const Button* button = focused_.Get();
    const auto* rect =
        button != nullptr ? dynamic_cast<const RectTransform*>(&button->transform()) : nullptr;
    if (rect == nullptr) {
        return;
    }
    const FocusRing ring{rect->rect(), rect->localToWorldMatrix(), focusRingGap};
    // The three bands share their borders, so they neither overlap nor leave gaps. With the
    // default widths they cover 0 to 2, 2 to 8 and 8 to 10 units beyond the gap.
    const float edge = focusRingEdgeWidth;
    ring.AddBand(list, 0.0f, edge, focusRingEdgeColor);
    ring.AddBand(list, edge, edge + focusRingWidth, focusRingColor);
    ring.AddBand(list, edge + focusRingWidth, 2.0f * edge + focusRingWidth, focusRingEdgeColor);
}

// A false result tells Update to try the Submit shortcut instead, with the stale focus already
// dropped. After a click the focus is not cleared here.
bool EventSystem::ClickFocused() {
    Button* button = focused_.Get();
    if (!Takes(button) || !StillReachable(*button)) {
        Focus(nullptr);
        return false;
    }
    button->Click();
    return true;
}

}  // namespace tarnwick::engine
