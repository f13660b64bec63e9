/*
 * Gathers coloured quads into batches in drawing order. AddQuad joins a quad to the last batch
 * when the texture is the same and opens a new one otherwise.
 */
#include "platform/render/DrawList.h"

namespace tarnwick::engine {

DrawList::Batch& DrawList::BatchFor(const std::shared_ptr<const Texture>& texture) {
    // Quads textured A, B, A make three batches: joining the third to the first would draw it
    // under B.
    if (batches_.empty() || batches_.back().texture != texture) {
        batches_.push_back({texture, {}, {}});
    }
    return batches_.back();
}

void DrawList::AddQuad(const std::shared_ptr<const Texture>& texture,
                       const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs,
                       Color color) {
    if (color.a <= 0.0f) {
        return;
    }
    Batch& batch = BatchFor(texture);
    const int first = static_cast<int>(batch.vertices.size());
    for (std::size_t i = 0; i < 4; ++i) {
        batch.vertices.push_back({corners[i], uvs[i], color});
    }
    // With four vertices already there, this adds 4, 5, 6, 4, 6, 7.
    for (const int offset : {0, 1, 2, 0, 2, 3}) {
        batch.indices.push_back(first + offset);
    }
}

std::size_t DrawList::vertexCount() const {
    std::size_t count = 0;
    for (const auto& batch : batches_) {
        count += batch.vertices.size();
    }
    return count;
}

}  // namespace tarnwick::engine
