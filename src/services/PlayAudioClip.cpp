/*
 * Sends the configured clip to the audio manager as a one-shot on the Sfx channel; a missing clip
 * or a missing manager makes Play do nothing.
 */
#include "services/PlayAudioClip.h"

#include "platform/audio/AudioClip.h"
#include "platform/scene/ComponentType.h"
#include "services/AudioManager.h"

namespace tarnwick {

void PlayAudioClip::DescribeType(engine::ComponentType& type) {
    type.Field("audioClip", &PlayAudioClip::audioClip, "the sound played")
        .Method("Play", &PlayAudioClip::Play, "plays the sound as a one-shot effect");
}

void PlayAudioClip::Play() {
    if (!audioClip) {
        return;
    }
    if (AudioManager* manager = AudioManager::instance()) {
        manager->PlayOneShot(audioClip, EAudioChannelType::Sfx);
    }
}

}  // namespace tarnwick
