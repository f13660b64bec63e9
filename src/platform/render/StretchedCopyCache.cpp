/*
 * Keeps pictures already stretched to their drawn size, so that a repeated draw finds its copy by
 * texture id, version, region and size. CopyOf returns a kept copy or renders a new one, and Keep
 * flags one without drawing it. Both set the drawn flag that ReleaseUndrawn reads and clears, so a
 * copy must be flagged again between two of its calls to stay.
 */
#include "platform/render/StretchedCopyCache.h"

#include "platform/render/Texture.h"

#include <SDL.h>

#include <functional>
#include <utility>

namespace tarnwick::engine {

std::size_t StretchedCopyCache::KeyHash::operator()(const Key& key) const {
    std::size_t hash = std::hash<std::uint64_t>{}(key.textureId) ^ (key.version << 1);
    for (const int value : key.rects) {
        // The multiplication makes the order of the values count, so regions with x and y swapped
        // do not collide as a matter of course.
        hash = hash * 31 + std::hash<int>{}(value);
    }
    return hash;
}

StretchedCopyCache::Key StretchedCopyCache::KeyOf(const Texture& source, const SDL_Rect& region,
                                                  int width, int height) {
    return {source.id(), source.version(), {region.x, region.y, region.w, region.h, width, height}};
}

void StretchedCopyCache::Keep(const Texture& source, const SDL_Rect& region, int width,
                              int height) {
    if (const auto found = copies_.find(KeyOf(source, region, width, height));
        found != copies_.end()) {
        found->second.drawn = true;
    }
}

SDL_Texture* StretchedCopyCache::CopyOf(const Texture& source, SDL_Texture* uploaded,
                                        const SDL_Rect& region, int width, int height) {
    const Key key = KeyOf(source, region, width, height);
    if (const auto found = copies_.find(key); found != copies_.end()) {
        found->second.drawn = true;
        return found->second.texture.get();
    }
    SdlTexturePtr stretched(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                              SDL_TEXTUREACCESS_TARGET, width, height));
    if (stretched == nullptr) {
        return nullptr;
    }
    // Copied as it is: no tint, no blending, so the target receives the stretched texels alone;
    // the texture's own modes are put back for whoever draws it next.
    Uint8 red = 255;
    Uint8 green = 255;
    Uint8 blue = 255;
    Uint8 alpha = 255;
    SDL_BlendMode blending = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(uploaded, &red, &green, &blue);
    SDL_GetTextureAlphaMod(uploaded, &alpha);
    SDL_GetTextureBlendMode(uploaded, &blending);
    SDL_SetTextureColorMod(uploaded, 255, 255, 255);
    SDL_SetTextureAlphaMod(uploaded, 255);
    SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_NONE);
    // The caller may be drawing into a target of its own, so it is remembered here and put back
    // whether or not the copy succeeds; null stands for the default target.
    SDL_Texture* drawingInto = SDL_GetRenderTarget(renderer_);
    // If the target cannot be set, the copy is skipped, as it would otherwise land on whatever the
    // caller is drawing into.
    const bool copied = SDL_SetRenderTarget(renderer_, stretched.get()) == 0 &&
                        SDL_RenderCopy(renderer_, uploaded, &region, nullptr) == 0;
    SDL_SetRenderTarget(renderer_, drawingInto);
    SDL_SetTextureColorMod(uploaded, red, green, blue);
    SDL_SetTextureAlphaMod(uploaded, alpha);
    SDL_SetTextureBlendMode(uploaded, blending);
    if (!copied) {
        return nullptr;
    }
    // Taken before the move empties the handle; the map owns the texture, so the pointer is good
    // until its entry is erased.
    SDL_Texture* made = stretched.get();
    copies_.emplace(key, Copy{std::move(stretched), true});
    return made;
}

void StretchedCopyCache::ReleaseUndrawn() {
    for (auto it = copies_.begin(); it != copies_.end();) {
        if (!it->second.drawn) {
            it = copies_.erase(it);
        } else {
            // A copy drawn in frame 5 survives the call after that frame with its flag cleared,
            // and goes at the call after frame 6 unless it was flagged again.
            it->second.drawn = false;
            ++it;
        }
    }
}

}  // namespace tarnwick::engine
