#pragma once

namespace tarnwick {

// The volume and the mute and pause flags of one audio channel.
struct ChannelSettings {
    float volume = 1.0f;
    bool muted = false;
    bool paused = false;

    float GetVolume() const { return volume; }
    void SetVolume(float newVolume) { volume = newVolume; }
    void Mute(bool newMuted) { muted = newMuted; }
    bool IsMuted() const { return muted; }
    void Pause(bool newPaused) { paused = newPaused; }
    bool IsPaused() const { return paused; }
};

}  // namespace tarnwick
