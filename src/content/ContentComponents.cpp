/*
 * Registers the content loader's component type once; a repeated call finds the name taken and
 * changes nothing.
 */
#include "content/ContentComponents.h"

#include "content/DataModelManager.h"
#include "platform/scene/ComponentRegistry.h"

namespace tarnwick {

void RegisterContentComponents(engine::ComponentRegistry& registry) {
    if (registry.IsRegistered("DataModelManager")) {
        return;
    }
    registry.Register<DataModelManager>("DataModelManager");
}

}  // namespace tarnwick
