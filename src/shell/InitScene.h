#pragma once

#include "foundation/MonoSingleton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "shell/LoadingPanel.h"

namespace tarnwick {
namespace engine {
class ComponentType;
}

// The controller of the first scene: it holds the game's one loading panel and hangs the object
// pools' folder under the scene's root, so pooled objects live as long as the process.
class InitScene : public MonoSingletonOf<InitScene> {
public:
    static void DescribeType(engine::ComponentType& type);

    static constexpr const char* NAME = "Init";

    engine::Ref<engine::GameObject> initSceneRoot;
    engine::Ref<LoadingPanel> loadingPanel;

protected:
    void OnMonoSingletonStart() override;
};

}  // namespace tarnwick
