#pragma once

// The steps every screen entry of the game screen shares: taken from its template's pool at a
// parent's position and parented under it keeping its world position, shown at unit scale,
// filled with localized texts and with the sprites its records name. Missing managers (a screen
// run without the first scene) and empty sprite paths leave the fields as they are.

#include "foundation/EventMessage.h"
#include "foundation/EventMessageHandler.h"
#include "foundation/EventMessageManager.h"
#include "platform/core/GameObject.h"

#include <memory>
#include <optional>
#include <string>

namespace tarnwick {
namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

// An inactive instance of the template spawned at `parent`'s world position and then parented
// under it keeping that position; nullptr when the template does not exist.
engine::GameObject* SpawnEntryUnder(const std::string& templatePath, engine::Transform& parent);

// Switches the object on and sets its local scale to (1, 1, 1).
void ActivateAtUnitScale(engine::GameObject& gameObject);

// Spawns the template under `parent`, hands its Entry component to `fill`, then activates it at
// unit scale; nullptr (nothing filled) when the template is missing.
template <typename Entry, typename Fill>
Entry* CreateFilledEntry(const std::string& templatePath, engine::Transform& parent, Fill&& fill) {
    engine::GameObject* object = SpawnEntryUnder(templatePath, parent);
    if (object == nullptr) {
        return nullptr;
    }
    Entry* entry = object->GetComponent<Entry>();
    if (entry != nullptr) {
        fill(*entry);
    }
    ActivateAtUnitScale(*object);
    return entry;
}

// Deactivates the object and gives it back to the pool of its template.
void ReleaseEntry(engine::GameObject& gameObject, const std::string& templatePath);

void ShowLocalizedText(engine::Text* textField, const std::optional<std::string>& localizationId);

// Loads the sprite at the path and makes it the image's override sprite; an empty or missing
// path leaves the image as it was.
void ShowOverrideSprite(engine::Image* image, const std::optional<std::string>& spritePath);

// Registers `owner`'s `method` on the bus under `eventName`, with `owner` as the handler's owner.
template <typename Owner>
void Subscribe(const char* eventName, Owner* owner,
               void (Owner::*method)(const Messages::EventMessage&)) {
    Messages::EventMessageManager::instance().AddHandler(
        eventName, std::make_shared<Messages::EventMessageHandler>(
                       owner, [owner, method](const Messages::EventMessage& eventMessage) {
                           (owner->*method)(eventMessage);
                       }));
}

template <typename Owner>
void Unsubscribe(const char* eventName, Owner* owner) {
    Messages::EventMessageManager::instance().RemoveHandler(eventName, owner);
}

}  // namespace tarnwick
