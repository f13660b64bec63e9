/*
 * Covers the life of a pooled screen entry, from spawning and filling to release.
 * CreateFilledEntry calls SpawnEntryUnder, lets the caller fill the entry while it is still
 * inactive, and ends with ActivateAtUnitScale. ReleaseEntry later undoes this and must be given
 * the same template path, since that path selects the pool.
 */
#include "screens/ScreenEntryUtils.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/resources/SpriteLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/GameObjectFactory.h"
#include "services/LocalizationManager.h"

namespace tarnwick {

engine::GameObject* SpawnEntryUnder(const std::string& templatePath, engine::Transform& parent) {
    engine::GameObject* entry =
        GameObjectFactory::instance().InstantiateGameObject(templatePath, &parent, false);
    // A missing template yields nullptr here, which the caller has to check before using the
    // entry.
    if (entry != nullptr) {
        entry->transform().SetParent(&parent, true);
    }
    return entry;
}

void ActivateAtUnitScale(engine::GameObject& gameObject) {
    gameObject.SetActive(true);
    gameObject.transform().SetLocalScale(engine::Vector3::One());
}

void ReleaseEntry(engine::GameObject& gameObject, const std::string& templatePath) {
    gameObject.SetActive(false);
    GameObjectFactory::instance().ReleaseGameObject(gameObject, templatePath);
}

// A missing id is passed on to the localization manager, whereas ShowOverrideSprite stops at a
// missing path.
void ShowLocalizedText(engine::Text* textField, const std::optional<std::string>& localizationId) {
    LocalizationManager* localization = LocalizationManager::instance();
    if (textField != nullptr && localization != nullptr) {
        localization->SetLocalizedText(*textField, localizationId);
    }
}

void ShowOverrideSprite(engine::Image* image, const std::optional<std::string>& spritePath) {
    if (image == nullptr || !spritePath || spritePath->empty()) {
        return;
    }
    image->SetOverrideSprite(engine::SpriteLoader::LoadSprite(*spritePath));
}

}  // namespace tarnwick
