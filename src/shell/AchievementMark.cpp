/*
 * Switches a goal row's check object on or off by asking the player's achievements.
 */
#include "shell/AchievementMark.h"

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentType.h"
#include "player/Achievements.h"

namespace tarnwick {

void AchievementMark::DescribeType(engine::ComponentType& type) {
    type.Field("achievementId", &AchievementMark::achievementId, "the goal the row shows")
        .Field("check", &AchievementMark::check, "shown once the goal is earned");
}

void AchievementMark::Show(const Achievements& achievements) {
    if (engine::GameObject* mark = check.Get()) {
        // Set both ways, so a check left on is hidden again when the goal is not earned.
        mark->SetActive(achievements.IsEarned(achievementId));
    }
}

}  // namespace tarnwick
