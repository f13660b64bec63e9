/*
 * Turns a sprite and a rectangle into textured quads for the draw list. Draw picks the active
 * sprite and hands it to one of three routines, which work out boxes in the rectangle's local
 * space along with matching texture coordinates; AddLocalQuad then takes the corners to world
 * space. Local y runs up while v runs down, so a box's bottom edge pairs with the larger v. The
 * setters call Invalidate, whereas the public fields are plain values read at the next Draw.
 */
#include "platform/ui/Image.h"

#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/resources/SpriteLoader.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace tarnwick::engine {
namespace {

struct UvBox {
    float left, bottom, right, top;  // texture coordinates, v down from the texture's top row
};

// Converts the sprite's pixel rectangle to fractions of the texture. A 32 by 32 sprite at (64, 0)
// in a 128 by 128 texture gives left 0.5, right 0.75, top 0 and bottom 0.25. The sprite must have
// a texture.
UvBox SpriteUvs(const Sprite& sprite) {
    const float width = static_cast<float>(sprite.texture->width());
    const float height = static_cast<float>(sprite.texture->height());
    const auto x = static_cast<float>(sprite.rect.x);
    const auto y = static_cast<float>(sprite.rect.y);
    return {x / width, (y + static_cast<float>(sprite.rect.height)) / height,
            (x + static_cast<float>(sprite.rect.width)) / width, y / height};
}

// A quad of the rectangle's local box [x0,x1]×[y0,y1] with the given uvs, in world space.
void AddLocalQuad(DrawList& list, const RectTransform& rect,
                  const std::shared_ptr<const Texture>& texture, float x0, float y0, float x1,
                  float y1, const UvBox& uv, Color color) {
    // Each corner is transformed on its own, so a rotated or scaled rectangle gives a matching
    // quad; z is dropped.
    const Matrix4x4& world = rect.localToWorldMatrix();
    auto point = [&world](float x, float y) {
        const Vector3 p = world.MultiplyPoint({x, y, 0.0f});
        return Vector2{p.x, p.y};
    };
    // Points and texture coordinates must keep the same order: lower left, upper left, upper
    // right, lower right.
    list.AddQuad(texture, {point(x0, y0), point(x0, y1), point(x1, y1), point(x1, y0)},
                 {Vector2{uv.left, uv.bottom}, Vector2{uv.left, uv.top}, Vector2{uv.right, uv.top},
                  Vector2{uv.right, uv.bottom}},
                 color);
}

}  // namespace

// The sprite and the fill amount are registered through their setters, so a value set that way is
// also clamped and invalidates the frame.
void Image::DescribeType(ComponentType& type) {
    Graphic::DescribeType(type);
    type.Property("sprite", &Image::sprite, &Image::SetSprite, "the picture drawn")
        .EnumField("type", &Image::type,
                   {{"Simple", Type::Simple}, {"Sliced", Type::Sliced}, {"Filled", Type::Filled}},
                   "how the sprite covers the rectangle")
        .EnumField("fillMethod", &Image::fillMethod,
                   {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}},
                   "the direction a Filled image grows in")
        .EnumField("fillOrigin", &Image::fillOrigin,
                   {{"Start", FillOrigin::Start}, {"End", FillOrigin::End}},
                   "the edge a Filled image grows from (left/bottom or right/top)")
        .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount,
                  "the shown part of a Filled image, 0..1")
        .Field("preserveAspect", &Image::preserveAspect, "a Simple image keeps the sprite's shape")
        .Field("mirrorInRightToLeft", &Image::mirrorInRightToLeft,
               "the picture is flipped left to right in a right-to-left layout (an arrow)");
}

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
    sprite_ = std::move(sprite);
    Invalidate();
}

void Image::SetOverrideSprite(std::shared_ptr<const Sprite> sprite) {
    overrideSprite_ = std::move(sprite);
    Invalidate();
}

// Returns a reference to the member itself, so what it shows changes with the next SetSprite or
// SetOverrideSprite. Clearing the override with nullptr brings the authored sprite back.
const std::shared_ptr<const Sprite>& Image::activeSprite() const {
    return overrideSprite_ ? overrideSprite_ : sprite_;
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
    Invalidate();
}

// Measures the active sprite, so an override decides the size while it is set. Without a sprite or
// a RectTransform the size stays as it is.
void Image::SetNativeSize() {
    RectTransform* rect = rectTransform();
    const auto& sprite = activeSprite();
    if (rect != nullptr && sprite) {
        rect->SetSize(sprite->SizeInUnits());
    }
}

void Image::Draw(DrawList& list) {
    const Sprite* sprite = activeSprite().get();
    // A sprite that has no texture counts as no sprite, because SpriteUvs reads the texture's
    // size. A Sliced image then falls through to DrawSimple and becomes a plain quad.
    if (sprite != nullptr && !sprite->texture) {
        sprite = nullptr;
    }
    if (type == Type::Sliced && sprite != nullptr) {
        DrawSliced(list, *sprite);
    } else if (type == Type::Filled) {
        DrawFilled(list, sprite);
    } else {
        DrawSimple(list, sprite);
    }
}

void Image::DrawSimple(DrawList& list, const Sprite* sprite) {
    const RectTransform* rect = rectTransform();
    if (rect == nullptr) {
        return;
    }
    Rect box = rect->rect();
    // The size checks keep the aspect from being zero or a division by zero. A 200 by 100 sprite
    // has aspect 2: in a 300 by 100 box it is drawn 200 wide and moved in by 50, in a 100 by 100
    // box 50 high and moved up by 25.
    if (preserveAspect && sprite != nullptr && sprite->rect.width > 0 && sprite->rect.height > 0) {
        const float aspect =
            static_cast<float>(sprite->rect.width) / static_cast<float>(sprite->rect.height);
        if (box.width / box.height > aspect) {
            const float width = box.height * aspect;
            box.x += (box.width - width) * 0.5f;
            box.width = width;
        } else {
            const float height = box.width / aspect;
            box.y += (box.height - height) * 0.5f;
            box.height = height;
        }
    }
    UvBox uv = sprite != nullptr ? SpriteUvs(*sprite) : UvBox{0, 1, 1, 0};
    // Swapping the coordinates flips the picture inside its box; the corners themselves don't
    // move.
    if (mirrorInRightToLeft && rect->IsMirrored()) {
        std::swap(uv.left, uv.right);
    }
    AddLocalQuad(list, *rect, sprite != nullptr ? sprite->texture : nullptr, box.x, box.y,
                 box.x + box.width, box.y + box.height, uv, finalColor());
}

void Image::DrawSliced(DrawList& list, const Sprite& sprite) {
    const RectTransform* rect = rectTransform();
    if (rect == nullptr) {
        return;
    }
    const Rect box = rect->rect();
    const float unitsPerPixel = 1.0f / sprite.pixelsPerUnit;
    // Flipped, the sprite's right border is drawn on the left, with its pixels reversed.
    const bool flipped = mirrorInRightToLeft && rect->IsMirrored();
    // Borders are in sprite pixels. At 100 pixels per unit a border of 20 is drawn 0.2 units wide,
    // while the texture coordinates below use the 20 pixels directly.
    float left = (flipped ? sprite.border.right : sprite.border.left) * unitsPerPixel;
    float right = (flipped ? sprite.border.left : sprite.border.right) * unitsPerPixel;
    float bottom = sprite.border.bottom * unitsPerPixel;
    float top = sprite.border.top * unitsPerPixel;
    // Borders wider than the rectangle shrink together so the corners still meet.
    if (left + right > box.width && left + right > 0.0f) {
        // Borders of 30 and 10 in a width of 20 give a factor of 0.5, so they become 15 and 5 and
        // leave the middle column no width. Height gets a factor of its own.
        const float shrink = box.width / (left + right);
        left *= shrink;
        right *= shrink;
    }
    if (bottom + top > box.height && bottom + top > 0.0f) {
        const float shrink = box.height / (bottom + top);
        bottom *= shrink;
        top *= shrink;
    }
    const UvBox outer = SpriteUvs(sprite);
    const float textureWidth = static_cast<float>(sprite.texture->width());
    const float textureHeight = static_cast<float>(sprite.texture->height());
    // Four cut lines per axis bound the three columns and rows. The texture cuts use the full
    // borders even when the drawn ones have shrunk, so a corner is squeezed, not cropped.
    const float xs[4] = {box.x, box.x + left, box.x + box.width - right, box.x + box.width};
    const float ys[4] = {box.y, box.y + bottom, box.y + box.height - top, box.y + box.height};
    float us[4] = {outer.left, outer.left + sprite.border.left / textureWidth,
                   outer.right - sprite.border.right / textureWidth, outer.right};
    // After the reversal the first column runs from the sprite's right edge inwards over its right
    // border, which matches the width swapped in above.
    if (flipped) {
        std::reverse(std::begin(us), std::end(us));
    }
    const float vs[4] = {outer.bottom, outer.bottom - sprite.border.bottom / textureHeight,
                         outer.top + sprite.border.top / textureHeight, outer.top};
    const Color color = finalColor();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Skips parts with no area, such as the border columns of a sprite without borders or
            // a middle that shrinking has used up.
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) {
                continue;
            }
            AddLocalQuad(list, *rect, sprite.texture, xs[column], ys[row], xs[column + 1],
                         ys[row + 1], {us[column], vs[row], us[column + 1], vs[row + 1]}, color);
        }
    }
}

void Image::DrawFilled(DrawList& list, const Sprite* sprite) {
    const RectTransform* rect = rectTransform();
    if (rect == nullptr || fillAmount_ <= 0.0f) {
        return;
    }
    const Rect box = rect->rect();
    UvBox uv = sprite != nullptr ? SpriteUvs(*sprite) : UvBox{0, 1, 1, 0};
    float x0 = box.x, x1 = box.x + box.width, y0 = box.y, y1 = box.y + box.height;
    const float amount = fillAmount_;
    const bool mirrored = rect->IsMirrored();
    // Must come before the cut below, so that the part cut away belongs to the edge as it is
    // shown. The span may turn negative here, and the sums below hold for either sign.
    if (mirrorInRightToLeft && mirrored) {
        std::swap(uv.left, uv.right);
    }
    if (fillMethod == FillMethod::Horizontal) {
        const float span = uv.right - uv.left;
        // Mirroring exchanges the edges: Start grows from the left normally and from the right
        // when mirrored, End the other way round. Box and coordinates are cut by the same share,
        // so a quarter fill of a 200 wide box shows a 50 wide quarter of the picture, unstretched.
        if ((fillOrigin == FillOrigin::Start) != mirrored) {
            x1 = x0 + box.width * amount;
            uv.right = uv.left + span * amount;
        } else {
            x0 = x1 - box.width * amount;
            uv.left = uv.right - span * amount;
        }
    } else {
        const float span = uv.top - uv.bottom;  // negative: v runs down
        // Mirroring has no effect on this axis. With bottom 1 and top 0 the span is -1, so a
        // quarter fill from Start sets the top coordinate to 0.75.
        if (fillOrigin == FillOrigin::Start) {
            y1 = y0 + box.height * amount;
            uv.top = uv.bottom + span * amount;
        } else {
            y0 = y1 - box.height * amount;
            uv.bottom = uv.top - span * amount;
        }
    }
    AddLocalQuad(list, *rect, sprite != nullptr ? sprite->texture : nullptr, x0, y0, x1, y1, uv,
                 finalColor());
}

}  // namespace tarnwick::engine
