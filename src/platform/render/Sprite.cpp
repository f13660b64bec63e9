/*
 * Builds sprites over texture regions and converts a region's pixel size into drawing units.
 */
#include "platform/render/Sprite.h"

#include "platform/render/Texture.h"

#include <utility>

namespace tarnwick::engine {

std::shared_ptr<const Sprite> Sprite::Create(std::shared_ptr<const Texture> texture,
                                             std::optional<PixelRect> rect, Vector2 pivot,
                                             float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    // Must run before the move below, which empties the texture argument; a null texture with no
    // rect gives a 0x0 region.
    sprite->rect = rect ? *rect : (texture ? WholeRect(*texture) : PixelRect{});
    sprite->texture = std::move(texture);
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

PixelRect Sprite::WholeRect(const Texture& texture) {
    return {0, 0, texture.width(), texture.height()};
}

Vector2 Sprite::SizeInUnits() const {
    // Zero or negative density yields a default vector instead of a division.
    if (pixelsPerUnit <= 0.0f) {
        return {};
    }
    return {static_cast<float>(rect.width) / pixelsPerUnit,
            static_cast<float>(rect.height) / pixelsPerUnit};
}

}  // namespace tarnwick::engine
