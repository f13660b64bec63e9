#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

#include <array>
#include <memory>
#include <vector>

namespace tarnwick::engine {

class Texture;

// One vertex of UI geometry: a position in canvas space, a texture coordinate (0..1, v down
// from the texture's top row) and a colour.
struct UiVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

// The triangles of one canvas layer, batched by texture in draw order. Graphics add to it; the
// renderer maps canvas space to pixels with the layer's scale and draws each batch at once.
class DrawList {
public:
    struct Batch {
        std::shared_ptr<const Texture> texture;  // nullptr: untextured, vertex colours only
        std::vector<UiVertex> vertices;
        std::vector<int> indices;
    };

    // Corners in order bottom-left, top-left, top-right, bottom-right; uvs likewise.
    void AddQuad(const std::shared_ptr<const Texture>& texture,
                 const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs,
                 Color color);
    void Clear() { batches_.clear(); }
    // Pixels per canvas unit of the layer: the renderer maps canvas space to pixels with it, and
    // texts rasterise at that size.
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    void SetPixelsPerUnit(float scale) { pixelsPerUnit_ = scale > 0.0f ? scale : 1.0f; }
    const std::vector<Batch>& batches() const { return batches_; }
    std::size_t vertexCount() const;

private:
    Batch& BatchFor(const std::shared_ptr<const Texture>& texture);

    std::vector<Batch> batches_;
    float pixelsPerUnit_ = 1.0f;
};

}  // namespace tarnwick::engine
