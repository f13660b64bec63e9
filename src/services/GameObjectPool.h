#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace tarnwick {
namespace engine {
class ObjectTemplate;
}

// The instances of one object template: handed out inactive (the last released first, or a new
// copy of the template), taken back deactivated and parked under the pool's folder. The template
// loads on first need; a path with no template is logged and tried again next time.
class GameObjectPool {
public:
    GameObjectPool(std::string templatePath,
                   engine::Ref<engine::GameObject> deactivePoolsRootFolder);

    // An inactive instance at the top level of its scene, or nullptr without a template.
    engine::GameObject* Instantiate();
    engine::GameObject* TryCreateNew();
    std::shared_ptr<const engine::ObjectTemplate> GetTemplateObject();
    // Deactivates and parks the instance. An instance that is already parked stays one entry
    // of the pool (a second release is logged and ignored), so it is never handed out twice.
    void Release(engine::GameObject& gameObject);
    // True while the instance sits in this pool. Handing out detaches an instance from the
    // pool's folder, so being under that folder is being parked.
    bool IsParked(const engine::GameObject& gameObject) const;
    // Destroys every parked instance; handed-out ones are left alone.
    void DestroyAll();
    // Forgets the template, destroys the parked instances and frees unreferenced resources.
    void UnloadAll();

    const std::string& templatePath() const { return templatePath_; }
    std::size_t parkedCount() const { return pool_.size(); }
    engine::GameObject* deactiveFolder() const { return deactiveFolder_.Get(); }

private:
    void CreateDeactivePoolFolderObject();

    std::string templatePath_;
    std::shared_ptr<const engine::ObjectTemplate> templateObject_;
    std::vector<engine::Ref<engine::GameObject>> pool_;
    engine::Ref<engine::GameObject> deactiveFolder_;
    engine::Ref<engine::GameObject> deactivePoolsRootFolder_;
};

}  // namespace tarnwick
