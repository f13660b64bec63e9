#pragma once

// The renderer's GPU copies of textures, kept by texture id and uploaded again when a texture's
// version changes; the copy of a texture that no longer exists is released by ReleaseDead, which
// the renderer calls after each frame. Each upload also notes what lets a picture be drawn more
// cheaply: every pixel opaque (copied without blending) or every pixel the same (filled as a
// rectangle). A picture decoded from a file lets go of its own pixels once they are uploaded, so
// that they are held once, here (see Texture::ReleasePixels).
// A copy not drawn for a while (the intro's pictures once the intro is over, the sky hidden under
// another one) is let go of as well: the picture still exists, so the next Bind makes the copy
// again from the picture's pixels (decoded afresh from its file), the same pixels as before.

#include "platform/render/SdlHandles.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace tarnwick::engine {

class Texture;

class TextureCache {
public:
    struct Entry {
        SdlTexturePtr texture;
        std::uint64_t version = 0;
        std::weak_ptr<const Texture> source;
        // Every pixel fully opaque, found at each upload: drawn at full alpha it needs no blending.
        bool opaque = false;
        // Every pixel the same (a plain white square, say): drawn as a filled rectangle.
        bool uniform = false;
        std::array<std::uint8_t, 4> uniformPixel{};
        // The frame in which the pixels were last uploaded.
        std::uint64_t uploadedInFrame = 0;
        // The last frame that bound the copy or marked it drawn.
        std::uint64_t drawnInFrame = 0;
    };

    // Makes its copies on `renderer` (not owned), which must outlive the cache.
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    // The copy of `texture`, made or uploaded again now if its pixels changed (in frame `frame`);
    // nullptr for no texture, or when SDL cannot make the copy (logged).
    SDL_Texture* Bind(const std::shared_ptr<const Texture>& texture, std::uint64_t frame);
    // The copy of the texture with that id, or nullptr when none is kept.
    const Entry* Find(std::uint64_t textureId) const;
    // Notes that the copy of the texture with that id, if one is kept, is on screen in `frame`.
    void MarkDrawn(std::uint64_t textureId, std::uint64_t frame);
    // Releases the copies of textures that no longer exist.
    void ReleaseDead();
    // Releases the copies neither bound nor marked drawn in any frame from `frame` on.
    void ReleaseUndrawnSince(std::uint64_t frame);
    std::size_t size() const { return entries_.size(); }

private:
    SDL_Renderer* renderer_;
    std::unordered_map<std::uint64_t, Entry> entries_;
};

}  // namespace tarnwick::engine
