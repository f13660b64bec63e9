#pragma once

#include "platform/math/Vector2.h"
#include "platform/render/DrawList.h"

#include <cstdint>
#include <vector>

namespace tarnwick::engine {

class Canvas;
class GameObject;
class Graphic;

// The UI of every loaded scene, seen as layers: each root canvas, and each nested canvas that
// overrides sorting, is a layer; layers draw in sortingOrder (then in the order they were
// enabled), and within a layer graphics draw depth first in hierarchy order, children over
// their parents. Hits go the other way: the top layer first, the last drawn graphic first.
class UiSystem {
public:
    struct Layer {
        Canvas* canvas = nullptr;
        float scale = 1.0f;  // pixels per canvas unit
        std::vector<Graphic*> graphics;
    };

    static void RegisterCanvas(Canvas& canvas);
    static void UnregisterCanvas(Canvas& canvas);

    // Chooses the layout variant for the screen, sizes root canvases for it, then runs layout
    // groups parents first.
    static void Layout();
    // Lays out, then draws every layer's graphics into a draw list of its own at the layer's
    // scale, with the current event system's focus ring after the focused button: what the
    // renderer draws, in draw order.
    static std::vector<DrawList> BuildDrawLists();
    // The layers as they stand now, in draw order.
    static std::vector<Layer> Layers();
    // The top raycast target under a point in screen pixels (origin top-left), or nullptr.
    static Graphic* Raycast(Vector2 screenPoint);
    // The point in a layer's canvas space for a screen pixel.
    static Vector2 ScreenToCanvas(Vector2 screenPoint, float scale);
    // The screen pixel of a canvas-space point of a layer.
    static Vector2 CanvasToScreen(Vector2 canvasPoint, float scale);
    // The screen pixel at the centre of an object's rectangle, at the scale of its root canvas
    // (1 outside any canvas): where a tap lands on it.
    static Vector2 ScreenCenterOf(const GameObject& object);
    // The pixels per canvas unit of the root canvas above `object` (1 outside any canvas).
    static float ScaleOf(const GameObject& object);

private:
    static std::vector<Canvas*>& Canvases();
};

}  // namespace tarnwick::engine
