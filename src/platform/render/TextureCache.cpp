#include "platform/render/TextureCache.h"

#include "platform/log/Log.h"
#include "platform/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace tarnwick::engine {
namespace {

// Plain-colour pictures are tiny (a 4×4 white square); larger ones, redrawn every frame like the
// chart, are not worth a scan at each upload.
constexpr std::size_t MAX_PLAIN_COLOUR_PIXELS = 4096;

bool EveryPixelTheSame(const Texture& texture) {
    const std::vector<std::uint8_t>& pixels = texture.pixels();
    if (pixels.size() > MAX_PLAIN_COLOUR_PIXELS * Texture::BYTES_PER_PIXEL) {
        return false;
    }
    for (std::size_t i = 4; i < pixels.size(); ++i) {
        if (pixels[i] != pixels[i % 4]) {
            return false;
        }
    }
    return true;
}

bool EveryPixelOpaque(const Texture& texture) {
    const std::vector<std::uint8_t>& pixels = texture.pixels();
    for (std::size_t alpha = 3; alpha < pixels.size(); alpha += 4) {
        if (pixels[alpha] != 255) {
            return false;
        }
    }
    return true;
}

}  // namespace

SDL_Texture* TextureCache::Bind(const std::shared_ptr<const Texture>& texture,
                                std::uint64_t frame) {
    if (!texture) {
        return nullptr;
    }
    Entry& cached = entries_[texture->id()];
    if (cached.texture == nullptr) {
        cached.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                               SDL_TEXTUREACCESS_STATIC, texture->width(),
                                               texture->height()));
        if (cached.texture == nullptr) {
            Log::Error("Cannot make a {}x{} texture: {}", texture->width(), texture->height(),
                       SDL_GetError());
            entries_.erase(texture->id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(cached.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(cached.texture.get(), texture->filterMode == FilterMode::Point
                                                          ? SDL_ScaleModeNearest
                                                          : SDL_ScaleModeLinear);
        cached.source = texture;
        cached.version = 0;
    }
    if (cached.version != texture->version()) {
        SDL_UpdateTexture(cached.texture.get(), nullptr, texture->pixels().data(),
                          texture->width() * Texture::BYTES_PER_PIXEL);
        cached.version = texture->version();
        cached.uploadedInFrame = frame;
        cached.opaque = EveryPixelOpaque(*texture);
        cached.uniform = EveryPixelTheSame(*texture);
        if (cached.uniform && !texture->pixels().empty()) {
            std::copy_n(texture->pixels().begin(), 4, cached.uniformPixel.begin());
        }
        // The copy just made is the one the picture needs from now on.
        texture->ReleasePixels();
    }
    return cached.texture.get();
}

const TextureCache::Entry* TextureCache::Find(std::uint64_t textureId) const {
    const auto found = entries_.find(textureId);
    return found != entries_.end() ? &found->second : nullptr;
}

void TextureCache::ReleaseDead() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace tarnwick::engine
