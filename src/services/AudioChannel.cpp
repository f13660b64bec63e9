/*
 * Keeps a list of started sources so that mute, pause and stop can reach them together. Play adds
 * to the list, Stop and StopAll take from it, and the loops first clear out destroyed entries,
 * because they dereference what is left.
 */
#include "services/AudioChannel.h"

#include "platform/audio/AudioSource.h"

#include <algorithm>

namespace tarnwick {

// A destroyed entry reads as null, so Play and Stop rule out a null source before asking.
bool AudioChannel::Contains(const engine::AudioSource* audioSource) const {
    return std::any_of(audioSources.begin(), audioSources.end(),
                       [audioSource](const auto& listed) { return listed.Get() == audioSource; });
}

void AudioChannel::DropDestroyed() {
    std::erase_if(audioSources, [](const auto& listed) { return !listed; });
}

void AudioChannel::SetMute(bool muted) {
    // The setting is stored even when no source is listed, because Play reads it for sources
    // started later.
    channelSettings.Mute(muted);
    DropDestroyed();
    for (const auto& audioSource : audioSources) {
        audioSource->SetMute(muted);
    }
}

void AudioChannel::SetPause(bool pause) {
    channelSettings.Pause(pause);
    DropDestroyed();
    for (const auto& audioSource : audioSources) {
        if (pause) {
            audioSource->Pause();
        } else {
            audioSource->UnPause();
        }
    }
}

void AudioChannel::Play(engine::AudioSource* audioSource) {
    if (audioSource == nullptr) {
        return;
    }
    DropDestroyed();
    if (!Contains(audioSource)) {
        audioSources.emplace_back(audioSource);
    }
    // Volume and mute are set before playback, so the clip does not begin with the source's
    // earlier values.
    audioSource->SetVolume(channelSettings.GetVolume());
    audioSource->SetMute(channelSettings.IsMuted());
    audioSource->Play();
}

void AudioChannel::Stop(engine::AudioSource* audioSource) {
    if (audioSource == nullptr || !Contains(audioSource)) {
        return;
    }
    audioSource->Stop();
    std::erase_if(audioSources,
                  [audioSource](const auto& listed) { return listed.Get() == audioSource; });
}

void AudioChannel::StopAll() {
    DropDestroyed();
    for (const auto& audioSource : audioSources) {
        audioSource->Stop();
    }
    audioSources.clear();
}

}  // namespace tarnwick
