#include "platform/render/StretchedCopyCache.h"

#include "platform/render/Texture.h"

#include <SDL.h>

#include <functional>
#include <utility>

namespace tarnwick::engine {

std::size_t StretchedCopyCache::KeyHash::operator()(const Key& key) const {
    std::size_t hash = std::hash<std::uint64_t>{}(key.textureId) ^ (key.version << 1);
    for (const int value : key.rects) {
        hash = hash * 31 + std::hash<int>{}(value);
    }
    return hash;
}

SDL_Texture* StretchedCopyCache::CopyOf(const Texture& source, const SDL_Rect& region, int width,
                                        int height) {
    const Key key{
        source.id(), source.version(), {region.x, region.y, region.w, region.h, width, height}};
    if (const auto found = copies_.find(key); found != copies_.end()) {
        found->second.drawn = true;
        return found->second.texture.get();
    }
    const SdlSurfacePtr whole(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(source.pixels().data()), source.width(), source.height(), 32,
        source.width() * Texture::BYTES_PER_PIXEL, SDL_PIXELFORMAT_RGBA32));
    const SdlSurfacePtr copy(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (whole == nullptr || copy == nullptr ||
        SDL_SoftStretchLinear(whole.get(), &region, copy.get(), nullptr) != 0) {
        return nullptr;
    }
    SdlTexturePtr stretched(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                              SDL_TEXTUREACCESS_STATIC, width, height));
    if (stretched == nullptr) {
        return nullptr;
    }
    SDL_UpdateTexture(stretched.get(), nullptr, copy->pixels, copy->pitch);
    SDL_Texture* made = stretched.get();
    copies_.emplace(key, Copy{std::move(stretched), true});
    return made;
}

void StretchedCopyCache::ReleaseUndrawn() {
    for (auto it = copies_.begin(); it != copies_.end();) {
        if (!it->second.drawn) {
            it = copies_.erase(it);
        } else {
            it->second.drawn = false;
            ++it;
        }
    }
}

}  // namespace tarnwick::engine
