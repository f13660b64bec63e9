#pragma once

// The controller of the main scene ("Main"), where a game is played. The scene flow hands it the
// loaded scene with Init(); its machine then starts or resumes the game, sets up the HUD and the
// sky, uncovers the screen and drives the day-turn machine every frame tick.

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

class SuggestionMenu;

class MainScene : public MonoSingletonOf<MainScene> {
public:
    static void DescribeType(engine::ComponentType& type);

    static constexpr const char* NAME = "Main";

    // The quit dialog and the cheat menu are created under it.
    engine::Ref<engine::Canvas> uiWorldCanvas;
    // The next-day and game-over entries appear at its place, under it.
    engine::Ref<SuggestionMenu> suggestionMenu;
    engine::Ref<MainSceneChef> mainSceneChef;
    engine::Ref<engine::Image> backgroundSkyImage;
    engine::Color skyDayColor = engine::Color::White();
    std::unique_ptr<MainSceneFsm> sceneFsm;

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
};

}  // namespace tarnwick
