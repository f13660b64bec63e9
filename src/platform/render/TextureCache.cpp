/*
 * Keeps an SDL texture for each Texture id and brings it up to date when it is bound. Bind makes
 * the entry, uploads the whole picture or just its changed part when the versions differ, notes
 * whether it is opaque or of one colour, and then lets the source free its pixels. Bind and
 * MarkDrawn record the frame of use, which ReleaseUndrawnSince compares, while ReleaseDead goes by
 * whether the source still exists. The cache owns the SDL textures, so a returned pointer lasts
 * only as long as its entry.
 */
#include "platform/render/TextureCache.h"

#include "platform/log/Log.h"
#include "platform/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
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
        // Each byte is compared with the same channel of the first pixel: byte 9 with byte 1, both
        // green. An empty picture passes, which is why Bind checks for pixels before it copies the
        // first four bytes.
        if (pixels[i] != pixels[i % 4]) {
            return false;
        }
    }
    return true;
}

bool EveryPixelOpaque(const Texture& texture) {
    const std::vector<std::uint8_t>& pixels = texture.pixels();
    // Alpha is the fourth byte of each pixel, hence the start at 3.
    for (std::size_t alpha = 3; alpha < pixels.size(); alpha += 4) {
        if (pixels[alpha] != 255) {
            return false;
        }
    }
    return true;
}

// right and bottom are exclusive. The area must lie inside the texture, because PixelAt does not
// check; MarkChanged has already clipped it.
bool EveryPixelOpaqueIn(const Texture& texture, const PixelArea& area) {
    for (int row = area.top; row < area.bottom; ++row) {
        for (int column = area.left; column < area.right; ++column) {
            if (texture.PixelAt(column, row)[3] != 255) {
                return false;
            }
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
    // Inserts an empty entry for an id not seen before; its null texture leads into the creation
    // below.
    Entry& cached = entries_[texture->id()];
    if (cached.texture == nullptr) {
        cached.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                               SDL_TEXTUREACCESS_STATIC, texture->width(),
                                               texture->height()));
        if (cached.texture == nullptr) {
            Log::Error("Cannot make a {}x{} texture: {}", texture->width(), texture->height(),
                       SDL_GetError());
            // Removes the empty entry, so that Find does not return one without a texture and the
            // next Bind tries again. cached refers to nothing after this.
            entries_.erase(texture->id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(cached.texture.get(), SDL_BLENDMODE_BLEND);
        // The filter is read only when the SDL texture is made, so a later change of filterMode
        // shows only once the entry has been made anew.
        SDL_SetTextureScaleMode(cached.texture.get(), texture->filterMode == FilterMode::Point
                                                          ? SDL_ScaleModeNearest
                                                          : SDL_ScaleModeLinear);
        cached.source = texture;
        // Texture versions start at 1, so 0 makes the upload below happen and makes ChangedSince
        // ask for the whole picture.
        cached.version = 0;
    }
    cached.drawnInFrame = frame;
    if (cached.version != texture->version()) {
        const PixelArea whole = PixelArea::Whole(texture->width(), texture->height());
        const std::optional<PixelArea> changed = texture->ChangedSince(cached.version);
        // A copy one version behind takes the changed part alone, unless the picture is small
        // enough to be looked at whole for its plain colour.
        const bool partial = changed.has_value() && *changed != whole &&
                             static_cast<std::size_t>(texture->width()) * texture->height() >
                                 MAX_PLAIN_COLOUR_PIXELS;
        const int pitch = texture->width() * Texture::BYTES_PER_PIXEL;
        if (!partial) {
            SDL_UpdateTexture(cached.texture.get(), nullptr, texture->pixels().data(), pitch);
            cached.opaque = EveryPixelOpaque(*texture);
            cached.uniform = EveryPixelTheSame(*texture);
            // uniformPixel has a meaning only while uniform is true and the picture has pixels.
            if (cached.uniform && !texture->pixels().empty()) {
                std::copy_n(texture->pixels().begin(), 4, cached.uniformPixel.begin());
            }
        } else if (!changed->empty()) {
            const SDL_Rect rect{changed->left, changed->top, changed->width(), changed->height()};
            // The offset leads to the first changed pixel, while the pitch stays that of a full
            // row so that SDL steps over the unchanged rest. In a picture 100 pixels wide, a
            // change at left 10, top 5 starts at byte 5 * 400 + 40 = 2040.
            const std::size_t offset =
                static_cast<std::size_t>(changed->top) * static_cast<std::size_t>(pitch) +
                static_cast<std::size_t>(changed->left) * Texture::BYTES_PER_PIXEL;
            SDL_UpdateTexture(cached.texture.get(), &rect, texture->pixels().data() + offset,
                              pitch);
            // Only the new part is looked at, so this can turn opaque off but not on; a later
            // whole upload decides afresh. uniform needs no update, as a picture large enough for
            // a partial upload was already found too large to count as plain.
            cached.opaque = cached.opaque && EveryPixelOpaqueIn(*texture, *changed);
        }
        // Taken over even when the changed area was empty, or the same version would be examined
        // again at each Bind.
        cached.version = texture->version();
        cached.uploadedInFrame = frame;
        // The copy just made is the one the picture needs from now on.
        texture->ReleasePixels();
    }
    return cached.texture.get();
}

const TextureCache::Entry* TextureCache::Find(std::uint64_t textureId) const {
    const auto found = entries_.find(textureId);
    return found != entries_.end() ? &found->second : nullptr;
}

void TextureCache::MarkDrawn(std::uint64_t textureId, std::uint64_t frame) {
    const auto found = entries_.find(textureId);
    if (found != entries_.end()) {
        // The later frame wins, so marking with an older one cannot make an entry look staler than
        // it is.
        found->second.drawnInFrame = std::max(found->second.drawnInFrame, frame);
    }
}

void TextureCache::ReleaseDead() {
    // Ids are not reused, so the entry of a destroyed texture could not be bound again.
    std::erase_if(entries_, [](const auto& entry) { return entry.second.source.expired(); });
}

void TextureCache::ReleaseUndrawnSince(std::uint64_t frame) {
    // With frame 10, an entry last drawn in 10 stays and one from 9 goes. If its picture is still
    // in use, the next Bind makes and uploads it again.
    std::erase_if(entries_,
                  [frame](const auto& entry) { return entry.second.drawnInFrame < frame; });
}

}  // namespace tarnwick::engine
