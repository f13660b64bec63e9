#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace tarnwick::engine {

class ComponentType;

// The view onto the canvases: moving the camera's object moves the picture the other way (and
// hit testing with it). The first enabled camera is the main one; without one the view sits at
// the origin.
class Camera : public Component {
public:
    static void DescribeType(ComponentType& type);
    static Camera* main();
    // The view offset in canvas units: the main camera's world position, or zero.
    static Vector2 ViewOffset();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tarnwick::engine
