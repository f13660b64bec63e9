/*
 * Draws one textured quad over the object's rectangle. The setters store a value and invalidate
 * the graphic; Draw reads what they stored and pairs each corner of the rectangle with a texture
 * coordinate.
 */
#include "platform/ui/RawImage.h"

#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/Texture.h"
#include "platform/resources/SpriteLoader.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/RectTransform.h"

namespace tarnwick::engine {

void RawImage::DescribeType(ComponentType& type) {
    Graphic::DescribeType(type);
    type.Property("texture", &RawImage::texture, &RawImage::SetTexture, "the picture drawn")
        .Property("uvRect", &RawImage::uvRect, &RawImage::SetUvRect,
                  "the part of the texture shown, x,y,width,height in 0..1 from its bottom left");
}

void RawImage::SetTexture(std::shared_ptr<const Texture> texture) {
    texture_ = std::move(texture);
    Invalidate();
}

void RawImage::SetUvRect(Rect rect) {
    uvRect_ = rect;
    Invalidate();
}

void RawImage::Draw(DrawList& list) {
    const RectTransform* rect = rectTransform();
    if (rect == nullptr) {
        return;
    }
    const auto corners = rect->WorldCorners();
    // Texture coordinates run down from the top row; uvRect counts up from the bottom.
    const float left = uvRect_.x;
    const float right = uvRect_.x + uvRect_.width;
    // With uvRect y 0.25 and height 0.5, bottom is 0.75 and top is 0.25. Nothing is clamped: x 0.5
    // with width 1 gives a right edge of 1.5.
    const float bottom = 1.0f - uvRect_.y;
    const float top = 1.0f - (uvRect_.y + uvRect_.height);
    // Both lists must run bottom-left, top-left, top-right, bottom-right, the order WorldCorners
    // returns; otherwise the picture twists.
    list.AddQuad(
        texture_,
        {Vector2{corners[0].x, corners[0].y}, Vector2{corners[1].x, corners[1].y},
         Vector2{corners[2].x, corners[2].y}, Vector2{corners[3].x, corners[3].y}},
        {Vector2{left, bottom}, Vector2{left, top}, Vector2{right, top}, Vector2{right, bottom}},
        finalColor());
}

}  // namespace tarnwick::engine
