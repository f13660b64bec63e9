#include "screens/CheatsComponents.h"

#include "cookbook/CheatMenuChef.h"
#include "platform/scene/ComponentRegistry.h"
#include "screens/CheatManager.h"
#include "screens/CheatMenu.h"
#include "screens/ShowCheatsButton.h"

namespace tarnwick {
namespace {
template <typename T>
void RegisterOnce(engine::ComponentRegistry& registry, const char* name) {
    if (!registry.IsRegistered(name)) {
        registry.Register<T>(name);
    }
}
}  // namespace

void RegisterCheatsComponents(engine::ComponentRegistry& registry) {
    RegisterOnce<CheatManager>(registry, "CheatManager");
    RegisterOnce<CheatMenu>(registry, "CheatMenu");
    RegisterOnce<CheatMenuChef>(registry, "CheatMenuChef");
    RegisterOnce<ShowCheatsButton>(registry, "ShowCheatsButton");
}

}  // namespace tarnwick
