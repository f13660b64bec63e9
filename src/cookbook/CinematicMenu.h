#pragma once

// The stage of a cinematic: its chef plays the cinematic recipe, whose steps put picture scenes
// (instances of object templates) under the container one at a time, pan them and fade them in
// through the fade image. A picture that is replaced is switched off, not destroyed; every
// picture goes when the menu is disabled.

#include "cookbook/CinematicMenuChef.h"
#include "foundation/BaseBehaviour.h"
#include "platform/core/Ref.h"

namespace tarnwick {
namespace engine {
class ComponentType;
class GameObject;
class ObjectTemplate;
}  // namespace engine

class CinematicMenu : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    engine::Ref<CinematicMenuChef> cinematicMenuChef;
    engine::Ref<engine::GameObject> cinematicScenesContainer;
    // Carries the raw image the fade step colours.
    engine::Ref<engine::GameObject> fadeImage;

    // Cooks the cinematic recipe (aborting a running one); its end is announced on the bus.
    void PlayCinematic();
    // Switches the current picture off and makes a new copy of the template, under the
    // container, the current one.
    void ShowScene(const engine::ObjectTemplate& cinematicSceneTemplate);
    engine::GameObject* GetCurrentScene() const { return currentScene.Get(); }
    bool HasCurrentScene() const { return static_cast<bool>(currentScene); }
    void HideCurrentScene();
    void OnPlayCinematicCompleted();

protected:
    void OnDisable() override;

private:
    engine::Ref<engine::GameObject> currentScene;
};

}  // namespace tarnwick
