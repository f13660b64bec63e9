#pragma once

#include "foundation/BaseBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace tarnwick {
namespace engine {
class Camera;
class ComponentType;
}  // namespace engine

// Puts the view back where it belongs: ResetPosition moves the camera to `resetPosition`.
class GameCamera : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    engine::Ref<engine::Camera> cameraComponent;
    engine::Vector3 resetPosition{};

    void ResetPosition();
};

}  // namespace tarnwick
