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
    if (!registry.IsRegistered("AudioManager")) {
        registry.Register<AudioManager>("AudioManager");
    }
    if (!registry.IsRegistered("PlayAudioClip")) {
        registry.Register<PlayAudioClip>("PlayAudioClip");
    }
    if (!registry.IsRegistered("GalleryMusic")) {
        registry.Register<GalleryMusic>("GalleryMusic");
    }
    if (!registry.IsRegistered("PooledEntryCycle")) {
        registry.Register<PooledEntryCycle>("PooledEntryCycle");
    }
    if (!registry.IsRegistered("LocalizationManager")) {
        registry.Register<LocalizationManager>("LocalizationManager");
    }
    if (!registry.IsRegistered("UILocalizedText")) {
        registry.Register<UILocalizedText>("UILocalizedText");
    }
    if (!registry.IsRegistered("UITextLocalizer")) {
        registry.Register<UITextLocalizer>("UITextLocalizer");
    }
}

}  // namespace tarnwick
