#pragma once

#include "foundation/BaseBehaviour.h"
#include "platform/core/Ref.h"

namespace tarnwick {
namespace engine {
class ComponentType;
class GameObject;
}  // namespace engine

class LocalPlayer;

// The statistics screen of the menu: fills every figure line and small chart under its object
// from the profile each time the screen opens, and marks the goals earned on its goals page.
class StatisticsMenu : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    void Show(const LocalPlayer& player);
    // The Back button's action: back to the title screen.
    void OnBackClick();
    // The Goals and Games buttons' actions: the goals page, or the games' figures again.
    void OnGoalsClick();
    void OnGamesClick();

    // The games' figures (with the Goals button) and the goals page (with the Games button); the
    // screen opens on the games.
    engine::Ref<engine::GameObject> gamesPage;
    engine::Ref<engine::GameObject> goalsPage;

private:
    void ShowPage(bool goals);
};

}  // namespace tarnwick
