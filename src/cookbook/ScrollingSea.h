#pragma once

// Slides a raw image's texture sideways: `speed` texture widths per frame at 60 frames per
// second, scaled by the frame's time so the sea moves alike at any frame rate. Enabling puts the
// texture back where it was found.

#include "foundation/BaseBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Rect.h"

namespace tarnwick {
namespace engine {
class ComponentType;
class RawImage;
}  // namespace engine

class ScrollingSea : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    static constexpr float REFERENCE_FRAMES_PER_SECOND = 60.0f;

    engine::Ref<engine::RawImage> seaImage;
    float speed = 0.0f;
    engine::Rect original_uv_rect;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace tarnwick
