#pragma once

// A region of a texture drawn as a picture: where it sits in the texture, which point of it is
// its pivot, how many texture pixels make one unit of the space it is drawn in, and the border a
// 9-slice draw keeps unstretched. Sprites loaded from the data folder are baked at 1× and 2× and
// set pixelsPerUnit to the bake's scale, so their size in canvas units is the art's own size.

#include "platform/math/Vector2.h"

#include <memory>
#include <optional>
#include <string>

namespace tarnwick::engine {

class Texture;

// A rectangle of texture pixels, measured from the texture's top-left corner (x right, y down),
// as the pixels are stored.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
};

// The widths a 9-slice draw keeps unstretched on each side, in texture pixels.
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    bool IsZero() const { return left == 0.0f && bottom == 0.0f && right == 0.0f && top == 0.0f; }
    bool operator==(const SpriteBorder&) const = default;
};

class Sprite {
public:
    static constexpr float DEFAULT_PIXELS_PER_UNIT = 100.0f;

    // A sprite made in code over `rect` of `texture` (the whole texture when no rect is given).
    static std::shared_ptr<const Sprite> Create(std::shared_ptr<const Texture> texture,
                                                std::optional<PixelRect> rect = std::nullopt,
                                                Vector2 pivot = {0.5f, 0.5f},
                                                float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT);

    // The rectangle covering all of `texture`.
    static PixelRect WholeRect(const Texture& texture);

    // rect's size divided by pixelsPerUnit.
    Vector2 SizeInUnits() const;

    std::shared_ptr<const Texture> texture;
    PixelRect rect;
    // Normalized within rect: 0,0 is its bottom-left corner, 1,1 its top-right.
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT;
    SpriteBorder border;
    // The resource path it was loaded from; empty for sprites made in code.
    std::string path;
};

}  // namespace tarnwick::engine
