#include "services/ServicesComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "services/AudioManager.h"
#include "services/GalleryMusic.h"
#include "services/PlayAudioClip.h"
#include "services/PooledEntryCycle.h"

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
}

}  // namespace tarnwick
