#pragma once

#include "cookbook/LogoSceneChef.h"
#include "foundation/MonoSingleton.h"
#include "platform/core/Ref.h"

namespace tarnwick {
namespace engine {
class ComponentType;
}

// The controller of the logo scene; the scene flow plays its recipe and then leaves it.
class LogoScene : public MonoSingletonOf<LogoScene> {
public:
    static void DescribeType(engine::ComponentType& type);

    static constexpr const char* NAME = "Logo";

    engine::Ref<LogoSceneChef> logoSceneChef;

    // Destroys the controller's object and frees what nothing references any more.
    void DestroyScene();
};

}  // namespace tarnwick
