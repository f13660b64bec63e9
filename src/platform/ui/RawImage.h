#pragma once

#include "platform/math/Rect.h"
#include "platform/ui/Graphic.h"

#include <memory>

namespace tarnwick::engine {

class Texture;

// Draws a texture over its rectangle through a texture-coordinate window (`uvRect`, in 0..1 of
// the texture, origin at its bottom left), which can slide to scroll a repeating picture.
class RawImage : public Graphic {
public:
    static void DescribeType(ComponentType& type);

    std::shared_ptr<const Texture> texture() const { return texture_; }
    void SetTexture(std::shared_ptr<const Texture> texture);
    Rect uvRect() const { return uvRect_; }
    void SetUvRect(Rect rect);

    void Draw(DrawList& list) override;

private:
    std::shared_ptr<const Texture> texture_;
    Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace tarnwick::engine
