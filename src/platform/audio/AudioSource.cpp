/*
 * Keeps one bus and one clip voice in the application's mixer for a scene component, and holds the
 * settings that outlive both. Calls that start sound go through UseMixer, which makes the bus on
 * demand; the others go through LiveMixer and change only stored fields when there is no bus. The
 * clip's voice is remembered in voice_, while one-shots are left to the bus. A clip whose file is
 * still awaited parks the request in waitingForClip_, and Update retries Play each frame.
 */
#include "platform/audio/AudioSource.h"

#include "platform/app/Application.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/ComponentType.h"

#include <algorithm>

namespace tarnwick::engine {

void AudioSource::DescribeType(ComponentType& type) {
    type.Field("clip", &AudioSource::clip, "the clip Play starts")
        .Property("volume", &AudioSource::volume, &AudioSource::SetVolume,
                  "loudness of everything the source plays, 0..1")
        .Property("mute", &AudioSource::mute, &AudioSource::SetMute,
                  "silences the source; what it plays goes on")
        .Property("loop", &AudioSource::loop, &AudioSource::SetLoop,
                  "the clip starts over when it ends")
        .Field("playOnAwake", &AudioSource::playOnAwake,
               "plays the clip whenever the source becomes enabled and active")
        .Method("Play", &AudioSource::Play, "plays the clip from the start")
        .Method("Stop", &AudioSource::Stop, "stops the clip and the one-shots")
        .Method("Pause", &AudioSource::Pause, "holds the clip and the one-shots where they are")
        .Method("UnPause", &AudioSource::UnPause, "resumes what Pause held");
}

AudioSource::~AudioSource() {
    if (Mixer* mixer = LiveMixer()) {
        mixer->RemoveBus(bus_);
    }
}

// Bus ids are counted per mixer, so a bus_ from an earlier mixer could name another source's bus
// in a new one. The serial comparison rules that out: such a source counts as having no bus.
Mixer* AudioSource::LiveMixer() const {
    Application* app = Application::Current();
    if (app == nullptr || bus_ == 0 || app->mixer().serial() != mixerSerial_) {
        return nullptr;
    }
    return &app->mixer();
}

Mixer* AudioSource::UseMixer() {
    if (Mixer* mixer = LiveMixer()) {
        return mixer;
    }
    Application* app = Application::Current();
    if (app == nullptr) {
        return nullptr;
    }
    Mixer& mixer = app->mixer();
    bus_ = mixer.CreateBus();
    mixerSerial_ = mixer.serial();
    // A voice id from a previous mixer means nothing in this one, and the setters could not reach
    // the bus before it existed, so the voice is forgotten and the stored volume and mute are
    // copied over.
    voice_ = 0;
    mixer.SetBusVolume(bus_, volume_);
    mixer.SetBusMuted(bus_, mute_);
    return &mixer;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (Mixer* mixer = LiveMixer()) {
        mixer->SetBusVolume(bus_, volume_);
    }
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (Mixer* mixer = LiveMixer()) {
        mixer->SetBusMuted(bus_, mute_);
    }
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (Mixer* mixer = LiveMixer(); mixer != nullptr && voice_ != 0) {
        mixer->SetLoop(voice_, loop_);
    }
}

void AudioSource::Play() {
    Mixer* mixer = isActiveAndEnabled() ? UseMixer() : nullptr;
    if (mixer == nullptr) {
        return;
    }
    // Only the clip's own voice is cut; one-shots on the bus keep sounding.
    if (voice_ != 0) {
        mixer->Stop(voice_);
        voice_ = 0;
    }
    waitingForClip_ = false;
    // An awaited clip is asked for again by path. If it is still awaited, Play returns with
    // pendingStart_ untouched so that the retry uses it; otherwise the result replaces clip, and a
    // null result ends the attempt without a voice.
    if (clip && clip->isAwaited()) {
        auto arrived = AudioClip::Load(clip->path());
        if (arrived && arrived->isAwaited()) {
            waitingForClip_ = true;
            return;
        }
        clip = std::move(arrived);
    }
    if (!clip) {
        return;
    }
    voice_ = mixer->Play(bus_, clip, {1.0f, loop_, pendingStart_});
    pendingStart_ = 0;
}

void AudioSource::Update() {
    if (waitingForClip_) {
        Play();
    }
}

void AudioSource::Stop() {
    waitingForClip_ = false;
    pendingStart_ = 0;
    voice_ = 0;
    if (Mixer* mixer = LiveMixer()) {
        mixer->StopBus(bus_);
    }
}

void AudioSource::Pause() {
    if (Mixer* mixer = LiveMixer()) {
        mixer->SetBusPaused(bus_, true);
    }
}

void AudioSource::UnPause() {
    if (Mixer* mixer = LiveMixer()) {
        mixer->SetBusPaused(bus_, false);
    }
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShotClip, float volumeScale) {
    if (oneShotClip && oneShotClip->isAwaited()) {
        // The real clip once its file has arrived; until then the one-shot is not heard.
        oneShotClip = AudioClip::Load(oneShotClip->path());
    }
    if (!oneShotClip || oneShotClip->isAwaited() || !isActiveAndEnabled()) {
        return;
    }
    if (Mixer* mixer = UseMixer()) {
        mixer->Play(bus_, std::move(oneShotClip), {std::max(volumeScale, 0.0f), false, 0});
    }
}

bool AudioSource::isPlaying() const {
    if (waitingForClip_) {
        return true;
    }
    const Mixer* mixer = LiveMixer();
    if (mixer == nullptr || voice_ == 0) {
        return false;
    }
    // Status finds nothing once the voice has ended, so a stale voice_ does not read as playing.
    const auto status = mixer->Status(voice_);
    return status && !status->paused;
}

std::int64_t AudioSource::timeSamples() const {
    const Mixer* mixer = LiveMixer();
    if (mixer != nullptr && voice_ != 0) {
        if (const auto status = mixer->Status(voice_)) {
            return status->position;
        }
    }
    return pendingStart_;
}

void AudioSource::SetTimeSamples(std::int64_t frames) {
    const std::int64_t length = clip ? clip->samples() : 0;
    // Clamps to the last real frame: with 48000 samples, 60000 becomes 47999. The inner max keeps
    // the upper bound at 0 for an empty or absent clip, since std::clamp needs low <= high.
    const std::int64_t position =
        std::clamp<std::int64_t>(frames, 0, std::max<std::int64_t>(length - 1, 0));
    pendingStart_ = position;
    if (Mixer* mixer = LiveMixer(); mixer != nullptr && voice_ != 0) {
        mixer->Seek(voice_, position);
    }
}

float AudioSource::time() const {
    // Divides in double because a float cannot hold every whole frame number past 16777216, about
    // 350 s in.
    return static_cast<float>(static_cast<double>(timeSamples()) / AudioClip::SAMPLE_RATE);
}

int AudioSource::voiceCount() const {
    const Mixer* mixer = LiveMixer();
    return mixer != nullptr ? mixer->VoiceCount(bus_) : 0;
}

}  // namespace tarnwick::engine
