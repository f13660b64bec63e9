/*
 * Sizes and arranges the registered canvases, draws their graphics layer by layer, and finds the
 * graphic under a screen point. BuildDrawLists runs Layout first, because drawing depends on final
 * rectangles, then draws what Layers collected. Layers returns back-to-front order: drawing
 * follows it forwards and Raycast backwards, so what is drawn on top is hit first. The canvas list
 * is shared by all of these steps, and its registration order settles ties between layers.
 */
#include "platform/ui/UiSystem.h"

#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutVariant.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextSystem.h"

#include <algorithm>
#include <optional>

namespace tarnwick::engine {
namespace {

// A canvas that starts a layer: a root, or a nested canvas drawing at its own order.
bool StartsLayer(const Canvas& canvas) {
    return canvas.isRootCanvas() || canvas.overrideSorting;
}

// Walks a layer's subtree in draw order; a disabled canvas hides its subtree and a nested
// layer is left to itself.
template <typename Visit>
void WalkLayer(const GameObject& object, const Canvas& layer, Visit& visit) {
    // Ends the walk for the whole subtree, so children of an inactive object are left out whatever
    // their own state.
    if (!object.activeSelf()) {
        return;
    }
    // The layer's own canvas is exempt; otherwise a layer that starts at a canvas with
    // overrideSorting would stop at its first object.
    if (const Canvas* canvas = object.GetComponent<Canvas>();
        canvas != nullptr && canvas != &layer) {
        // An enabled nested canvas without its own order passes this test, and its graphics join
        // the surrounding layer.
        if (!canvas->enabled() || canvas->overrideSorting) {
            return;
        }
    }
    visit(object);
    for (const auto& child : object.children()) {
        WalkLayer(*child, layer, visit);
    }
}

}  // namespace

// Being created on first use, the list is ready however early a canvas registers. It holds plain
// pointers and owns nothing, so a canvas must be unregistered before it is destroyed.
std::vector<Canvas*>& UiSystem::Canvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

void UiSystem::RegisterCanvas(Canvas& canvas) {
    auto& canvases = Canvases();
    // Registering twice has no effect; a duplicate entry would make the canvas a layer twice and
    // draw it twice.
    if (std::find(canvases.begin(), canvases.end(), &canvas) == canvases.end()) {
        canvases.push_back(&canvas);
    }
}

void UiSystem::UnregisterCanvas(Canvas& canvas) {
    std::erase(Canvases(), &canvas);
}

void UiSystem::Layout() {
    const int width = Screen::width();
    const int height = Screen::height();
    LayoutVariants::Update(width, height);
    for (Canvas* canvas : Canvases()) {
        if (!canvas->isRootCanvas()) {
            continue;
        }
        const CanvasScaler* scaler = canvas->gameObject().GetComponent<CanvasScaler>();
        const float scale = scaler != nullptr ? scaler->ScaleFor(width, height) : 1.0f;
        canvas->scale_ = scale;
        if (auto* rect = dynamic_cast<RectTransform*>(&canvas->transform())) {
            // The root rectangle is the screen measured in canvas units: 1920 by 1080 at scale 1.5
            // gives 1280 by 720.
            const Vector2 size{static_cast<float>(width) / scale,
                               static_cast<float>(height) / scale};
            if (rect->sizeDelta() != size || rect->pivot() != Vector2{0, 0} ||
                rect->anchoredPosition() != Vector2{0, 0}) {
                // Zero anchors, pivot and position put the canvas origin at the bottom-left corner
                // of the screen, which ScreenToCanvas and CanvasToScreen rely on.
                rect->SetAnchors({0, 0}, {0, 0});
                rect->SetPivot({0, 0});
                rect->SetSizeDelta(size);
                rect->SetAnchoredPosition({0, 0});
            }
        }
    }
    // A second pass, so that every root has its new size before any group arranges children in it.
    // The walk visits parents before children, so an outer group has placed an inner one before
    // that one lays out its own content.
    for (Canvas* canvas : Canvases()) {
        if (!canvas->isRootCanvas()) {
            continue;
        }
        auto visit = [](const GameObject& object) {
            for (LayoutGroup* group : object.GetComponents<LayoutGroup>()) {
                if (group->isActiveAndEnabled()) {
                    group->ApplyLayout();
                }
            }
        };
        WalkLayer(canvas->gameObject(), *canvas, visit);
    }
}

std::vector<DrawList> UiSystem::BuildDrawLists() {
    Layout();
    const std::vector<Layer> layers = Layers();
    std::vector<DrawList> lists(layers.size());
    for (std::size_t index = 0; index < layers.size(); ++index) {
        const Layer& layer = layers[index];
        lists[index].SetPixelsPerUnit(layer.scale);
        const EventSystem* events = EventSystem::current();
        // The slot is an index into this layer's graphics. The ring is drawn straight after that
        // graphic, so later graphics of the layer can cover it.
        const std::optional<std::size_t> ringSlot =
            events != nullptr ? events->FocusRingSlot(layer.graphics, layer.scale) : std::nullopt;
        for (std::size_t drawn = 0; drawn < layer.graphics.size(); ++drawn) {
            layer.graphics[drawn]->Draw(lists[index]);
            // An empty slot equals no index, so events is never null inside this branch.
            if (ringSlot == drawn) {
                events->DrawFocusRing(lists[index]);
            }
        }
        // Texts put their glyphs into the atlas as they draw; its page textures are brought up
        // to date after each layer.
        TextSystem::Instance().SyncAtlas();
    }
    return lists;
}

std::vector<UiSystem::Layer> UiSystem::Layers() {
    std::vector<Canvas*> starts;
    for (Canvas* canvas : Canvases()) {
        if (canvas->isActiveAndEnabled() && StartsLayer(*canvas)) {
            starts.push_back(canvas);
        }
    }
    // The stable sort keeps canvases with equal sortingOrder in registration order: of two at
    // order 0, the one registered later is drawn on top and hit first.
    std::stable_sort(starts.begin(), starts.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    std::vector<Layer> layers;
    layers.reserve(starts.size());
    for (Canvas* canvas : starts) {
        Layer layer{canvas, canvas->scaleFactor(), {}};
        auto visit = [&layer](const GameObject& object) {
            for (Graphic* graphic : object.GetComponents<Graphic>()) {
                if (graphic->isActiveAndEnabled()) {
                    layer.graphics.push_back(graphic);
                }
            }
        };
        WalkLayer(canvas->gameObject(), *canvas, visit);
        layers.push_back(std::move(layer));
    }
    return layers;
}

// Screen points count y down from the top, canvas points up from the bottom. At height 1080, scale
// 1.5 and no view offset, (300, 180) becomes (200, 600), since (1080 - 180) / 1.5 is 600.
Vector2 UiSystem::ScreenToCanvas(Vector2 screenPoint, float scale) {
    const Vector2 view = Camera::ViewOffset();
    return {screenPoint.x / scale + view.x,
            (static_cast<float>(Screen::height()) - screenPoint.y) / scale + view.y};
}

// The exact inverse of ScreenToCanvas, so a change to one needs the matching change in the other:
// (200, 600) at scale 1.5 and height 1080 goes back to (300, 180).
Vector2 UiSystem::CanvasToScreen(Vector2 canvasPoint, float scale) {
    const Vector2 view = Camera::ViewOffset();
    return {(canvasPoint.x - view.x) * scale,
            static_cast<float>(Screen::height()) - (canvasPoint.y - view.y) * scale};
}

Vector2 UiSystem::ScreenCenterOf(const GameObject& object) {
    const auto* rect = dynamic_cast<const RectTransform*>(&object.transform());
    if (rect == nullptr) {
        return {};
    }
    const auto corners = rect->WorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre even when the
    // rectangle is rotated.
    const Vector2 center{(corners[0].x + corners[2].x) * 0.5f,
                         (corners[0].y + corners[2].y) * 0.5f};
    return CanvasToScreen(center, ScaleOf(object));
}

float UiSystem::ScaleOf(const GameObject& object) {
    const Canvas* root = nullptr;
    for (const GameObject* up = &object; up != nullptr; up = up->parent()) {
        if (const auto* canvas = up->GetComponent<Canvas>();
            canvas != nullptr && canvas->isRootCanvas()) {
            // The loop does not stop at the first match but goes on to the top, so the outermost
            // root canvas decides. An object under no root canvas gets scale 1.
            root = canvas;
        }
    }
    return root != nullptr ? root->scaleFactor() : 1.0f;
}

Graphic* UiSystem::Raycast(Vector2 screenPoint) {
    const std::vector<Layer> layers = Layers();
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        // Converted anew for each layer, because layers under different root canvases can have
        // different scales.
        const Vector2 point = ScreenToCanvas(screenPoint, layer->scale);
        for (auto graphic = layer->graphics.rbegin(); graphic != layer->graphics.rend();
             ++graphic) {
            // Such a graphic lets the point through to whatever lies beneath it; a Text starts
            // this way, so a label does not block the button under it.
            if (!(*graphic)->raycastTarget) {
                continue;
            }
            const RectTransform* rect = (*graphic)->rectTransform();
            if (rect != nullptr && rect->ContainsWorldPoint(point)) {
                return *graphic;
            }
        }
    }
    return nullptr;
}

}  // namespace tarnwick::engine
