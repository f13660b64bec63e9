#pragma once

#include "platform/audio/Mixer.h"
#include "platform/core/Component.h"

#include <cstdint>
#include <memory>

namespace tarnwick::engine {

class AudioClip;
class ComponentType;

// Plays a clip through the application's mixer, on a bus of its own that carries its volume and
// mute; one-shots are extra voices on that bus, so they overlap the clip and each other and follow
// the source's volume and mute. Play (re)starts the clip from where timeSamples was last set since
// the previous Play or Stop, else from the start; Pause holds the clip and the one-shots sounding
// then; Stop ends them all.
// isPlaying is about the clip, not the one-shots. With playOnAwake the clip plays whenever the
// source becomes enabled and active (the first time at Awake); disabling the source stops it, and
// a source that is not enabled and active plays nothing. Without a live application nothing
// sounds and isPlaying stays false. Told to play an awaited clip (its file is still being
// fetched), the source waits without blocking a frame and starts the clip on the first frame
// after the file arrives; while it waits isPlaying is true, and Stop ends the wait. A one-shot of
// an awaited clip is not heard until the file is there, and is heard from then on.
class AudioSource : public Behaviour {
public:
    ~AudioSource() override;

    static void DescribeType(ComponentType& type);

    // The clip Play starts; changing it leaves what already plays alone.
    std::shared_ptr<const AudioClip> clip;
    bool playOnAwake = true;

    float volume() const { return volume_; }
    // 0..1, applied at once to everything the source plays.
    void SetVolume(float volume);
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShotClip, float volumeScale = 1.0f);

    bool isPlaying() const;
    // The position of the clip in frames (48 kHz); setting it moves a playing or paused clip and
    // sets where the next Play starts.
    std::int64_t timeSamples() const;
    void SetTimeSamples(std::int64_t frames);
    // The same in seconds.
    float time() const;

    // The mixer bus this source plays on (0 before it first plays), for reading a recording.
    Mixer::BusId mixerBus() const { return bus_; }
    // Voices of the source still sounding: the clip and its one-shots.
    int voiceCount() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // The live mixer holding this source's bus, or nullptr; creates the bus on first use.
    Mixer* UseMixer();
    // The same without creating anything.
    Mixer* LiveMixer() const;

    float volume_ = 1.0f;
    bool mute_ = false;
    bool loop_ = false;
    Mixer::BusId bus_ = 0;
    std::uint64_t mixerSerial_ = 0;
    Mixer::VoiceId voice_ = 0;
    std::int64_t pendingStart_ = 0;
    // Play was asked for while the clip's file was still being fetched.
    bool waitingForClip_ = false;
};

}  // namespace tarnwick::engine
