/*
 * Routes sound requests to the music or effects channel and picks the authored source when the
 * caller names none. PlayAudio is the path for tracked sounds: it sets the clip, and the channel
 * then applies its settings and lists the source, which is what lets the mute and stop calls find
 * it later. One-shots only consult the channel's mute flag and go straight to the source. The
 * channels are created on awake, so calls that play, mute or stop before then log an error and do
 * nothing. A separate per-frame step gives selected buttons their click sound.
 */
#include "services/AudioManager.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "services/PlayAudioClip.h"

#include <string>

namespace tarnwick {
namespace {
// The log messages below also report calls made with a null clip, so the name must not be read
// blindly.
std::string ClipName(const std::shared_ptr<const engine::AudioClip>& audioClip) {
    return audioClip ? audioClip->name() : std::string("null");
}
}  // namespace

void AudioManager::DescribeType(engine::ComponentType& type) {
    type.Field("oneShotAudioSource", &AudioManager::oneShotAudioSource,
               "the default source for one-shot sounds")
        .Field("sfxAudioSource", &AudioManager::sfxAudioSource,
               "the source for longer sound effects (victory, game over)")
        .Field("musicAudioSource", &AudioManager::musicAudioSource, "the one music source")
        .Field("defaultButtonClickAudioClip", &AudioManager::defaultButtonClickAudioClip,
               "the click given to buttons that have no click sound of their own")
        .Method("StopMusic", static_cast<void (AudioManager::*)()>(&AudioManager::StopMusic),
                "stops the music source")
        .Method("StopSfx", &AudioManager::StopSfx, "stops the sound-effect source");
}

void AudioManager::OnMonoSingletonAwake() {
    // Starting from an empty map matters because emplace would keep an existing channel, with its
    // old settings and sources. Afterwards both channels have volume 1 and are neither muted nor
    // paused.
    channels.clear();
    channels.emplace(EAudioChannelType::Music, AudioChannel(EAudioChannelType::Music));
    channels.emplace(EAudioChannelType::Sfx, AudioChannel(EAudioChannelType::Sfx));
}

void AudioManager::OnMonoSingletonUpdate() {
    TryAddDefaultButtonSfx();
}

AudioChannel* AudioManager::FindChannel(EAudioChannelType audioChannelType) {
    const auto it = channels.find(audioChannelType);
    // The pointer goes into the map's own entry, which stays in place when others are added, but
    // it is invalid once the channels are cleared.
    return it != channels.end() ? &it->second : nullptr;
}

float AudioManager::GetChannelVolume(EAudioChannelType audioChannelType) const {
    const auto it = channels.find(audioChannelType);
    // The fallback of 1 equals a new channel's volume, so a caller sees the same value before and
    // after the channels are created.
    return it != channels.end() ? it->second.channelSettings.GetVolume() : 1.0f;
}

void AudioManager::SetChannelVolume(EAudioChannelType audioChannelType, float volume) {
    // Unlike the play and mute calls, a missing channel is passed over here without a message.
    if (AudioChannel* channel = FindChannel(audioChannelType)) {
        channel->channelSettings.SetVolume(volume);
    }
}

void AudioManager::PlayOneShot(const std::shared_ptr<const engine::AudioClip>& audioClip,
                               EAudioChannelType audioChannelType) {
    PlayOneShot(oneShotAudioSource.Get(), audioClip, audioChannelType);
}

void AudioManager::PlayOneShot(engine::AudioSource* audioSource,
                               const std::shared_ptr<const engine::AudioClip>& audioClip,
                               EAudioChannelType audioChannelType) {
    const AudioChannel* channel = FindChannel(audioChannelType);
    if (channel == nullptr) {
        engine::Log::Error("AudioManager.PlayOneShot - audioChannel:{} not set! - clip:{}",
                           ToString(audioChannelType), ClipName(audioClip));
        return;
    }
    // The mute test comes before the source test, so a muted channel gives no warning about a
    // missing source.
    if (channel->IsMuted()) {
        return;
    }
    if (audioSource == nullptr) {
        engine::Log::Warning("AudioManager.PlayOneShot - no audio source - clip:{}",
                             ClipName(audioClip));
        return;
    }
    audioSource->PlayOneShot(audioClip);
}

engine::AudioSource* AudioManager::PlayAudio(engine::AudioSource* audioSource,
                                             std::shared_ptr<const engine::AudioClip> audioClip,
                                             EAudioChannelType audioChannelType) {
    AudioChannel* channel = FindChannel(audioChannelType);
    if (channel == nullptr) {
        engine::Log::Error("AudioManager.PlayAudio - audioChannel:{} not set! - clip:{}",
                           ToString(audioChannelType), ClipName(audioClip));
        return nullptr;
    }
    if (audioSource == nullptr) {
        engine::Log::Warning("AudioManager.PlayAudio - no audio source - clip:{}",
                             ClipName(audioClip));
        return nullptr;
    }
    // The clip has to be in place first, because the channel plays whatever the source holds. Each
    // source holds one clip, so a new effect or new music replaces the one before it.
    audioSource->clip = std::move(audioClip);
    channel->Play(audioSource);
    return audioSource;
}

engine::AudioSource* AudioManager::PlaySfx(std::shared_ptr<const engine::AudioClip> audioClip) {
    return PlayAudio(sfxAudioSource.Get(), std::move(audioClip), EAudioChannelType::Sfx);
}

engine::AudioSource* AudioManager::PlayMusic(std::shared_ptr<const engine::AudioClip> audioClip,
                                             float volume) {
    // The volume stays on the channel: after a call with 0.5, a later PlayMusic without a volume
    // also plays at 0.5.
    SetChannelVolume(EAudioChannelType::Music, volume);
    return PlayMusic(std::move(audioClip));
}

engine::AudioSource* AudioManager::PlayMusic(std::shared_ptr<const engine::AudioClip> audioClip) {
    return PlayAudio(musicAudioSource.Get(), std::move(audioClip), EAudioChannelType::Music);
}

void AudioManager::MuteChannel(EAudioChannelType audioChannelType, bool muted) {
    AudioChannel* channel = FindChannel(audioChannelType);
    if (channel == nullptr) {
        engine::Log::Error("AudioManager.MuteChannel - audioChannel:{} not set!",
                           ToString(audioChannelType));
        return;
    }
    channel->SetMute(muted);
}

void AudioManager::StopAudio(engine::AudioSource* audioSource, EAudioChannelType audioChannelType) {
    AudioChannel* channel = FindChannel(audioChannelType);
    if (channel == nullptr) {
        engine::Log::Error("AudioManager.StopAudio - audioChannel:{} not set!",
                           ToString(audioChannelType));
        return;
    }
    channel->Stop(audioSource);
}

void AudioManager::StopMusic() {
    // An unassigned source arrives as null, which the channel ignores.
    StopAudio(musicAudioSource.Get(), EAudioChannelType::Music);
}

void AudioManager::StopMusic(engine::AudioSource* audioSource) {
    StopAudio(audioSource, EAudioChannelType::Music);
}

void AudioManager::StopSfx() {
    StopAudio(sfxAudioSource.Get(), EAudioChannelType::Sfx);
}

void AudioManager::StopOneShot(engine::AudioSource* audioSource) {
    StopAudio(audioSource, EAudioChannelType::Sfx);
}

void AudioManager::TryAddDefaultButtonSfx() {
    const engine::EventSystem* eventSystem = engine::EventSystem::current();
    if (eventSystem == nullptr) {
        return;
    }
    engine::GameObject* selected = eventSystem->currentSelectedGameObject();
    // Staying on the same object costs only this comparison. Losing the selection leaves the
    // remembered object alone, so selecting it again does not repeat the work.
    if (selected == nullptr || selected == lastSelectedGameObject.Get()) {
        return;
    }
    // Remembered before the button test, so that an object without a button is also examined just
    // once while it stays selected.
    lastSelectedGameObject = selected;
    engine::Button* button = selected->GetComponent<engine::Button>();
    // The component doubles as the mark of a finished button. When the selection goes from A to B
    // and back to A, A is examined again, but its PlayAudioClip prevents a second listener and a
    // doubled click.
    if (button == nullptr || button->gameObject().GetComponent<PlayAudioClip>() != nullptr) {
        return;
    }
    auto& playAudioClip = button->gameObject().AddComponent<PlayAudioClip>();
    playAudioClip.audioClip = defaultButtonClickAudioClip;
    // The listener holds a Ref rather than a plain pointer, because the sound component may be
    // destroyed while the button still has the listener.
    button->onClick.AddListener([clickSound = engine::Ref<PlayAudioClip>(&playAudioClip)] {
        if (clickSound) {
            clickSound->Play();
        }
    });
}

}  // namespace tarnwick
