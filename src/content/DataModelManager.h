#pragma once

// The content loader. When it wakes (on the first scene, before any component of that scene
// starts) it fills the element-name table and loads every document of `dataModelFiles` into the
// registry, so all content exists before the game's first frame, and then checks that a game can
// be played with what loaded (PlayableContent). A load error is not handled here: it goes on, of
// the same kind and naming the document, to the frame that woke the loader; the document stops at
// the failing element, records registered before it stay, and the later documents are not
// loaded. A document that is missing, empty or not a file stops the load as well: the game is
// not started on part of its rules.

#include "foundation/MonoSingleton.h"
#include "platform/resources/TextAsset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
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
    // Loads the documents in array order.
    void LoadModels();
    // Loads one document into the registry; throws ContentError naming the document when it is
    // empty or does not load (the load's own error, of the same kind).
    static void LoadDocument(const engine::TextAsset& document);
    // Throws UnplayableContentError with every problem PlayableContent finds in the registry,
    // each naming the document of its record.
    void CheckPlayable() const;

    // The content documents, in load order (authored).
    std::vector<std::shared_ptr<const engine::TextAsset>> dataModelFiles;

protected:
    void OnMonoSingletonAwake() override;

private:
    // The resource path of the document each record was registered from, by record id.
    std::unordered_map<std::int32_t, std::string> documentOfRecord_;
};

}  // namespace tarnwick
