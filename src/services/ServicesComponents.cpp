/*
 * Puts the services layer's component types into the registry, each under the string that names
 * it. That string is spelled out apart from the class, so renaming a class leaves the registered
 * name alone, while changing the string breaks data that uses it.
 */
#include "services/ServicesComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "services/AudioManager.h"
#include "services/GalleryMusic.h"
#include "services/LocalizationManager.h"
#include "services/PlayAudioClip.h"
#include "services/PooledEntryCycle.h"
#include "services/UILocalizedText.h"
#include "services/UITextLocalizer.h"

namespace tarnwick {

void RegisterServicesComponents(engine::ComponentRegistry& registry) {
    registry.RegisterOnce<AudioManager>("AudioManager");
    registry.RegisterOnce<PlayAudioClip>("PlayAudioClip");
    registry.RegisterOnce<GalleryMusic>("GalleryMusic");
    registry.RegisterOnce<PooledEntryCycle>("PooledEntryCycle");
    registry.RegisterOnce<LocalizationManager>("LocalizationManager");
    registry.RegisterOnce<UILocalizedText>("UILocalizedText");
    registry.RegisterOnce<UITextLocalizer>("UITextLocalizer");
}

}  // namespace tarnwick
