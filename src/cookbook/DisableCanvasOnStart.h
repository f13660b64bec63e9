#pragma once

// Hides a list of canvases at its first frame tick and, with `useTimer`, shows them again after
// `timer` seconds of game time; animation events can switch them either way.

#include "foundation/BaseBehaviour.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <vector>

namespace tarnwick {
namespace engine {
class Canvas;
class ComponentType;
}  // namespace engine

class DisableCanvasOnStart : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    std::vector<engine::Ref<engine::Canvas>> canvasList;
    bool useTimer = false;
    float timer = 0.0f;

    void EnableImages(bool enabled);
    // For animation events: non-zero enables.
    void AnimationEventEnableImages(std::int32_t enabled);

protected:
    void Start() override;
    void Update() override;

private:
    bool waiting_ = false;
    float waited_ = 0.0f;
};

}  // namespace tarnwick
