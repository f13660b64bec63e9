#pragma once

#include "foundation/MonoSingleton.h"
#include "platform/core/Ref.h"
#include "services/AudioChannel.h"
#include "services/EAudioChannelType.h"

#include <map>
#include <memory>

namespace tarnwick {
namespace engine {
class AudioClip;
class AudioSource;
class ComponentType;
class GameObject;
}  // namespace engine

// The one way the game plays sound: a music and a sound-effect channel, each with a volume and a
// mute, over three authored sources (one-shots, longer effects, music). It also gives every UI
// button a click sound the first time the button is selected, unless the button already carries
// a PlayAudioClip. A missing audio source (not authored) plays nothing, with a warning.
class AudioManager : public MonoSingletonOf<AudioManager> {
public:
    static void DescribeType(engine::ComponentType& type);

    engine::Ref<engine::AudioSource> oneShotAudioSource;
    engine::Ref<engine::AudioSource> sfxAudioSource;
    engine::Ref<engine::AudioSource> musicAudioSource;
    std::shared_ptr<const engine::AudioClip> defaultButtonClickAudioClip;
    engine::Ref<engine::GameObject> lastSelectedGameObject;
    std::map<EAudioChannelType, AudioChannel> channels;

    float GetChannelVolume(EAudioChannelType audioChannelType) const;
    // Sources already playing keep their volume; the value applies from the next play.
    void SetChannelVolume(EAudioChannelType audioChannelType, float volume);

    void PlayOneShot(const std::shared_ptr<const engine::AudioClip>& audioClip,
                     EAudioChannelType audioChannelType);
    // Overlaps whatever the source plays, at the source's own volume, unless the channel is
    // muted; the source is not listed in the channel.
    void PlayOneShot(engine::AudioSource* audioSource,
                     const std::shared_ptr<const engine::AudioClip>& audioClip,
                     EAudioChannelType audioChannelType);
    // Gives the source the clip and plays it on the channel; the source, or nullptr when the
    // channel is missing.
    engine::AudioSource* PlayAudio(engine::AudioSource* audioSource,
                                   std::shared_ptr<const engine::AudioClip> audioClip,
                                   EAudioChannelType audioChannelType);
    engine::AudioSource* PlaySfx(std::shared_ptr<const engine::AudioClip> audioClip);
    // Sets the music channel's volume first, so the new music plays at it.
    engine::AudioSource* PlayMusic(std::shared_ptr<const engine::AudioClip> audioClip,
                                   float volume);
    engine::AudioSource* PlayMusic(std::shared_ptr<const engine::AudioClip> audioClip);
    void MuteChannel(EAudioChannelType audioChannelType, bool muted);
    void StopAudio(engine::AudioSource* audioSource, EAudioChannelType audioChannelType);
    void StopMusic();
    void StopMusic(engine::AudioSource* audioSource);
    void StopSfx();
    void StopOneShot(engine::AudioSource* audioSource);

    // Gives the newly selected UI button its default click sound (run every frame).
    void TryAddDefaultButtonSfx();

protected:
    void OnMonoSingletonAwake() override;
    void OnMonoSingletonUpdate() override;

private:
    AudioChannel* FindChannel(EAudioChannelType audioChannelType);
};

}  // namespace tarnwick
