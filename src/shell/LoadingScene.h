#pragma once

#include "foundation/MonoSingleton.h"
#include "platform/core/Ref.h"
#include "shell/LoadingPanel.h"

namespace tarnwick {
namespace engine {
class ComponentType;
}

// The controller of a scene that only shows the loading panel; the flow never loads it.
class LoadingScene : public MonoSingletonOf<LoadingScene> {
public:
    static void DescribeType(engine::ComponentType& type);

    static constexpr const char* NAME = "Loading";

    engine::Ref<LoadingPanel> loadingPanel;
};

}  // namespace tarnwick
