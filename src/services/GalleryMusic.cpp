/*
 * Passes the authored clip and volume to the audio manager once, at start.
 */
#include "services/GalleryMusic.h"

#include "platform/audio/AudioClip.h"
#include "platform/scene/ComponentType.h"
#include "services/AudioManager.h"

namespace tarnwick {

void GalleryMusic::DescribeType(engine::ComponentType& type) {
    type.Field("audioClip", &GalleryMusic::audioClip, "the music played")
        .Field("volume", &GalleryMusic::volume, "the music channel's volume");
}

void GalleryMusic::Start() {
    // Without a manager or a clip the call is skipped whole, so the music channel also keeps its
    // volume.
    if (AudioManager* manager = AudioManager::instance(); manager != nullptr && audioClip) {
        manager->PlayMusic(audioClip, volume);
    }
}

}  // namespace tarnwick
