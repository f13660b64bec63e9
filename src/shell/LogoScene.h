#pragma once

#include "cookbook/LogoSceneChef.h"
#include "foundation/MonoSingleton.h"
#include "platform/core/Ref.h"

namespace tarnwick {
namespace engine {
class ComponentType;
}

// The controller of the logo scene; the scene flow plays its recipe and then leaves it. Once
// the logo has been up for SKIPPABLE_AFTER_SECONDS, a tap or a key ends it early.
class LogoScene : public MonoSingletonOf<LogoScene> {
public:
    static void DescribeType(engine::ComponentType& type);

    static constexpr const char* NAME = "Logo";
    static constexpr float SKIPPABLE_AFTER_SECONDS = 0.3f;

    engine::Ref<LogoSceneChef> logoSceneChef;

    // Destroys the controller's object and frees what nothing references any more.
    void DestroyScene();

protected:
    void OnMonoSingletonUpdate() override;

private:
    // How long the logo's recipe has been cooking.
    float shownSeconds_ = 0.0f;
};

}  // namespace tarnwick
