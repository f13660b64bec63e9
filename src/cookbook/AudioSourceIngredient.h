#pragma once

// Plays, stops, cross-fades or fades out its own authored sources directly, not through the
// audio manager, so channel volumes and mutes do not reach it. actionId picks the action
// (0 play, 1 stop, 2 cross-fade, 3 fade out) and, for play, typeId the way (0 one random source
// but never the last of several, 1 a sequence, 2 all in parallel). A play with nothing to play
// (no sources, or an action or way that does not exist) ends at its first use instead of holding
// its recipe forever.

#include "cookbook/CookbookStatus.h"
#include "cookbook/Ingredient.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <vector>

namespace tarnwick::engine {
class AudioSource;
class ComponentType;
}  // namespace tarnwick::engine

namespace tarnwick {

// Whether sound is left playing when the step ends: music goes on, sound effects stop.
enum class EAudioType : std::int32_t { SoundFX = 0, Music = 1 };

class AudioSourceIngredient : public Ingredient {
public:
    static void DescribeType(engine::ComponentType& type);

    void Prepare() override;
    CookbookStatus Use(float deltaTime) override;

    // Ends the step at once, leaving the sources as they are.
    void Abort();
    void ExecuteParallel();
    void PauseAllAudio();

    int currentIndex() const { return currentIndex_; }
    float timer() const { return timer_; }
    const std::vector<float>& originalVolumes() const { return originalVolumes_; }
    float settingsVolume() const { return settingsVolume_; }

    EAudioType audioType = EAudioType::SoundFX;
    std::int32_t actionId = 0;
    std::int32_t typeId = 0;
    float secondAudioEndVolume = 1.0f;
    float audioDuration = 0.0f;
    float firstAudioStartVolume = 0.0f;
    std::vector<engine::Ref<engine::AudioSource>> audioSources;

protected:
    void Awake() override;

private:
    enum class Mode { None, Random, Sequence, Parallel, CrossFade, FadeOut };

    // The source at `index`, or nullptr when it is gone.
    engine::AudioSource* Source(std::size_t index) const;
    // Plays the source at its volume recorded at creation, scaled by settingsVolume.
    void PlayAtRecordedVolume(std::size_t index);
    void StopAll();
    float FadeProgress() const;

    void ExecuteRandom();
    void ExecuteSequence();
    void ExecuteCrossFade();
    CookbookStatus UpdateRandom();
    CookbookStatus UpdateSequence();
    CookbookStatus UpdateParallel();
    CookbookStatus UpdateCrossFade(float deltaTime);
    CookbookStatus UpdateFadeOut(float deltaTime);
    // Ends the running mode, stopping what the mode and the audio type say should not go on.
    CookbookStatus Success();

    Mode mode_ = Mode::None;
    int currentIndex_ = 0;
    float timer_ = 0.0f;
    std::vector<float> originalVolumes_;
    float settingsVolume_ = 1.0f;
    float firstAudioStartVolumeUsed_ = 0.0f;
    float secondAudioEndVolumeUsed_ = 1.0f;
};

}  // namespace tarnwick
