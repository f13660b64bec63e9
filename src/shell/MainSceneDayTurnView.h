#pragma once

// The day-turn port as the main scene plays it: the screens show every step, and this adapter
// adds what only the shell can do: save through the game manager and leave the main scene
// through the scene flow. The day entries appear at the main scene's suggestion menu and the sky
// is its chef's. The main scene owns it and hands it to the game it starts or resumes.

#include "screens/DayTurnScreens.h"

namespace tarnwick {

class MainScene;

class MainSceneDayTurnView final : public DayTurnScreens {
public:
    explicit MainSceneDayTurnView(MainScene& mainScene);

    // Each a no-op without the game manager (the first scene is not loaded).
    void SaveProfile() override;
    void SaveTutorialFinished() override;
    void SaveGameEnding(bool won) override;
    // Quits the game, saves, and asks the scene flow to take the player to the menu; without the
    // scene flow the game screen stays, with a warning.
    void LeaveForMenu() override;
    void PlayAgain() override;

protected:
    engine::Transform* DayEntriesPlace() const override;
    MainSceneChef* SkyChef() const override;

private:
    // Quits the running game and saves the profile.
    void DropTheGame();
    MainScene& mainScene_;
};

}  // namespace tarnwick
