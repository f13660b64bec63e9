#pragma once

#include "platform/ui/Graphic.h"

#include <memory>

namespace tarnwick::engine {

class Sprite;

// Draws a sprite over its rectangle. Simple stretches it (or fits it, keeping its aspect);
// Sliced keeps the sprite's borders at their size and stretches the middle (nine parts);
// Filled shows the part `fillAmount` of it from one edge, horizontally or vertically. Without a
// sprite it draws its colour as a plain quad. An override sprite, set by code, wins over the
// authored one.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };
    // Filled from the left or bottom (Start), or from the right or top (End).
    enum class FillOrigin { Start, End };

    static void DescribeType(ComponentType& type);

    std::shared_ptr<const Sprite> sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    std::shared_ptr<const Sprite> overrideSprite() const { return overrideSprite_; }
    void SetOverrideSprite(std::shared_ptr<const Sprite> sprite);
    // The override sprite when set, else the sprite.
    const std::shared_ptr<const Sprite>& activeSprite() const;

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Start;
    bool preserveAspect = false;
    // A picture that points somewhere (an arrow, a speech bubble's tail) is flipped in a
    // right-to-left layout. Whatever this says, a horizontal Filled image grows from the other edge
    // there.
    bool mirrorInRightToLeft = false;
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    // Sizes the rectangle to the sprite's own size in canvas units.
    void SetNativeSize();

    void Draw(DrawList& list) override;

private:
    void DrawSimple(DrawList& list, const Sprite* sprite);
    void DrawSliced(DrawList& list, const Sprite& sprite);
    void DrawFilled(DrawList& list, const Sprite* sprite);

    std::shared_ptr<const Sprite> sprite_;
    std::shared_ptr<const Sprite> overrideSprite_;
    float fillAmount_ = 1.0f;
};

}  // namespace tarnwick::engine
