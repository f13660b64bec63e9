/*
 * Hands its clip to the audio manager and finishes in the same use, without waiting for the sound
 * to end.
 */
#include "cookbook/PlayAudioClipIngredient.h"

#include "platform/audio/AudioClip.h"
#include "platform/scene/ComponentType.h"
#include "services/AudioManager.h"

namespace tarnwick {

void PlayAudioClipIngredient::DescribeType(engine::ComponentType& type) {
    type.Field("audioClip", &PlayAudioClipIngredient::audioClip, "the sound played once");
}

CookbookStatus PlayAudioClipIngredient::Use(float /*deltaTime*/) {
    if (status_ != CookbookStatus::Running) {
        return status_;
    }
    if (audioClip) {
        if (AudioManager* manager = AudioManager::instance(); manager != nullptr) {
            manager->PlayOneShot(audioClip, EAudioChannelType::Sfx);
        }
    }
    // Set whether or not a sound was played. The check at the top then turns later uses in the
    // same run away, so the clip is not played again.
    status_ = CookbookStatus::Success;
    return status_;
}

}  // namespace tarnwick
