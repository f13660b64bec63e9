#pragma once

#include "foundation/BaseBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string>

namespace tarnwick {
namespace engine {
class ComponentType;
class Transform;
}  // namespace engine

// Shows a pooled template instance under `spawnPoint` for `showSeconds`, gives it back to its
// pool for `hideSeconds`, and starts over: the gallery's live check of the pools.
class PooledEntryCycle : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    std::string templatePath;
    engine::Ref<engine::Transform> spawnPoint;
    float showSeconds = 1.0f;
    float hideSeconds = 0.5f;

    engine::GameObject* shown() const { return shown_.Get(); }
    int cycles() const { return cycles_; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    engine::Ref<engine::GameObject> shown_;
    float elapsed_ = 0.0f;
    int cycles_ = 0;
};

}  // namespace tarnwick
