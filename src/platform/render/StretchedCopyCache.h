#pragma once

// The software renderer stretches a scaled picture into a scratch surface at every copy. For a
// picture that keeps its pixels and its size on screen the renderer asks here instead: the
// stretched copy is made once, by the renderer itself copying its texture of the picture into a
// texture of the drawn size without blending (the same linear stretch), and blitted from then on
// (the same pixels: the same stretch, then the same blend). Reading the renderer's texture, not
// the picture's pixels, lets a picture keep its pixels in the renderer only. A copy is dropped
// after the first frame that no longer shows it: not drawn in a whole frame, or, in a frame
// redrawn in part, neither drawn nor left on screen outside the redrawn part (a picture that
// animates its size leaves a copy at each size, which would otherwise pile up between whole
// frames).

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
    // earlier frame for the source's current pixels, or a new one made from `uploaded`, the
    // renderer's texture of `source` (its colour, alpha and blend modes are changed); nullptr
    // when SDL cannot make it.
    SDL_Texture* CopyOf(const Texture& source, SDL_Texture* uploaded, const SDL_Rect& region,
                        int width, int height);
    // Marks the copy of `region` of `source` at `width` × `height`, if there is one, as still on
    // screen though not drawn again.
    void Keep(const Texture& source, const SDL_Rect& region, int width, int height);
    // Drops the copies neither drawn nor kept since the last call; called after each frame.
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
    static Key KeyOf(const Texture& source, const SDL_Rect& region, int width, int height);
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
