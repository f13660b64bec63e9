#pragma once

// The content loader. When it wakes (on the first scene, before any component of that scene
// starts) it fills the element-name table and loads every document of `dataModelFiles` into the
// registry, so all content exists before the game's first frame. A load error is not handled
// here: it goes on, of the same kind and naming the document, to the frame that woke the loader;
// the document stops at the failing element, records registered before it stay, and the later
// documents are not loaded.

#include "foundation/MonoSingleton.h"
#include "platform/resources/TextAsset.h"

#include <memory>
#include <vector>

namespace tarnwick {
namespace engine {
class ComponentType;
}

class DataModelManager : public MonoSingletonOf<DataModelManager> {
public:
    static void DescribeType(engine::ComponentType& type);

    // "group" and "requirements", then the game's record kinds.
    static void InitializeMapping();
    // Loads the documents in array order, skipping missing and empty ones.
    void LoadModels() const;

    // The content documents, in load order (authored).
    std::vector<std::shared_ptr<const engine::TextAsset>> dataModelFiles;

protected:
    void OnMonoSingletonAwake() override;
};

}  // namespace tarnwick
