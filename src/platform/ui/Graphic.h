#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace tarnwick::engine {

class ComponentType;
class DrawList;
class RectTransform;

// Something a canvas draws: an image, a raw image or a text. Its `color` is authored; `tint` is
// set by a button's colour states and multiplies it. A raycast target takes pointer hits inside
// its rectangle, so graphics can also block touches to what lies below.
class Graphic : public Component {
public:
    static void DescribeType(ComponentType& type);

    Color color() const { return color_; }
    void SetColor(Color color);
    Color tint() const { return tint_; }
    void SetTint(Color tint);
    // color times tint, channel by channel.
    Color finalColor() const;
    bool raycastTarget = true;

    // The object's RectTransform, or nullptr when the object has a plain Transform.
    RectTransform* rectTransform() const;
    // Adds this graphic's triangles, in canvas space, to the draw list.
    virtual void Draw(DrawList& list) = 0;

protected:
    // A visible property changed: the next frame must be drawn.
    static void Invalidate();

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
};

}  // namespace tarnwick::engine
