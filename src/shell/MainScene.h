#pragma once

// The controller of the main scene ("Main"), where a game is played. The scene flow hands it the
// loaded scene with Init(); its machine then starts or resumes the game on the scene's day-turn
// view, sets up the HUD and the sky, uncovers the screen and drives the day-turn machine every
// frame tick. When the scene goes, a game still holding its view lets go of it.

#include "cookbook/MainSceneChef.h"
#include "foundation/MonoSingleton.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "shell/MainSceneFsm.h"

#include <memory>

namespace tarnwick {
namespace engine {
class ComponentType;
}

class MainSceneDayTurnView;
class SuggestionMenu;

class MainScene : public MonoSingletonOf<MainScene> {
public:
    static void DescribeType(engine::ComponentType& type);

    static constexpr const char* NAME = "Main";

    MainScene();
    ~MainScene() override;

    // The quit dialog and the cheat menu are created under it.
    engine::Ref<engine::Canvas> uiWorldCanvas;
    // The next-day and game-over entries appear at its place, under it.
    engine::Ref<SuggestionMenu> suggestionMenu;
    engine::Ref<MainSceneChef> mainSceneChef;
    engine::Ref<engine::Image> backgroundSkyImage;
    engine::Color skyDayColor = engine::Color::White();
    std::unique_ptr<MainSceneFsm> sceneFsm;
    // What the rules show and save through while this scene plays the game.
    std::unique_ptr<MainSceneDayTurnView> dayTurnView;

    void Init();
    void SetupScene();
    void SetSkyDayColor();
    void OnLoadingPanelExitCompleted();
    void UnsetupScene();
    void DestroyScene();

protected:
    // In a build with the cheat menu, puts its manager (the F9 key) in the scene.
    void OnMonoSingletonStart() override;
    void OnMonoSingletonUpdate() override;
    void OnMonoSingletonDestroyed() override;
};

}  // namespace tarnwick
