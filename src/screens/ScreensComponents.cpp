#include "screens/ScreensComponents.h"

#include "platform/scene/ComponentRegistry.h"

namespace tarnwick {

void RegisterScreensComponents(engine::ComponentRegistry& registry) {
    static_cast<void>(registry);
}

}  // namespace tarnwick
