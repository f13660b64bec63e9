#pragma once

#include "foundation/BaseBehaviour.h"
#include "platform/core/Ref.h"

#include <cstdint>

namespace tarnwick {
namespace engine {
class ComponentType;
class GameObject;
}  // namespace engine

class Achievements;

// One goal's row of the statistics screen's goals page: shows its `check` only once the profile
// has earned the goal with `achievementId`.
class AchievementMark : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    std::int32_t achievementId = 0;
    engine::Ref<engine::GameObject> check;

    void Show(const Achievements& achievements);
};

}  // namespace tarnwick
