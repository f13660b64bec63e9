#pragma once

// The software renderer stretches a scaled picture into a scratch surface at every copy. For a
// picture that keeps its pixels and its size on screen the renderer asks here instead: the
// stretched copy is made once, with the same linear stretch, and blitted from then on (the same
// pixels: the same stretch, then the same blend). A copy is dropped after the first whole frame
// that does not draw it.

#include "platform/render/SdlHandles.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

struct SDL_Rect;

namespace tarnwick::engine {

class Texture;

class StretchedCopyCache {
public:
    // Makes its copies on `renderer` (not owned), which must outlive the cache.
    explicit StretchedCopyCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    // `region` of `source` stretched to `width` × `height`, marked drawn: the copy kept from an
    // earlier frame for the source's current pixels, or a new one; nullptr when SDL cannot make
    // it.
    SDL_Texture* CopyOf(const Texture& source, const SDL_Rect& region, int width, int height);
    // Drops the copies not drawn since the last call; called after each whole frame.
    void ReleaseUndrawn();
    std::size_t size() const { return copies_.size(); }

private:
    // Which part of which texture, at which version, stretched to which size.
    struct Key {
        std::uint64_t textureId = 0;
        std::uint64_t version = 0;
        std::array<int, 6> rects{};  // region x, y, w, h; drawn width, height
        bool operator==(const Key& other) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Copy {
        SdlTexturePtr texture;
        bool drawn = false;
    };

    SDL_Renderer* renderer_;
    std::unordered_map<Key, Copy, KeyHash> copies_;
};

}  // namespace tarnwick::engine
