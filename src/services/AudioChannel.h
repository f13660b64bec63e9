#pragma once

#include "platform/core/Ref.h"
#include "services/ChannelSettings.h"
#include "services/EAudioChannelType.h"

#include <vector>

namespace tarnwick {
namespace engine {
class AudioSource;
}

// One of the audio manager's channels: the sources it has started and not stopped, and the
// settings it gives them when it starts them. A source that ends by itself stays listed, so a
// later mute still reaches it; a destroyed source simply drops out.
class AudioChannel {
public:
    explicit AudioChannel(EAudioChannelType type) : audioChannelType(type) {}

    std::vector<engine::Ref<engine::AudioSource>> audioSources;
    ChannelSettings channelSettings;
    EAudioChannelType audioChannelType;

    void SetMute(bool muted);
    bool IsMuted() const { return channelSettings.IsMuted(); }
    void SetPause(bool pause);
    bool IsPaused() const { return channelSettings.IsPaused(); }
    // Lists the source (once), gives it the channel's volume and mute, and plays its clip.
    void Play(engine::AudioSource* audioSource);
    // Stops and unlists the source when the channel started it; otherwise leaves it alone.
    void Stop(engine::AudioSource* audioSource);
    void StopAll();

private:
    bool Contains(const engine::AudioSource* audioSource) const;
    void DropDestroyed();
};

}  // namespace tarnwick
