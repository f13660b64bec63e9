#include "services/ServicesComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "services/AudioManager.h"
#include "services/PlayAudioClip.h"

namespace tarnwick {

void RegisterServicesComponents(engine::ComponentRegistry& registry) {
    if (!registry.IsRegistered("AudioManager")) {
        registry.Register<AudioManager>("AudioManager");
    }
    if (!registry.IsRegistered("PlayAudioClip")) {
        registry.Register<PlayAudioClip>("PlayAudioClip");
    }
}

}  // namespace tarnwick
