/*
 * Runs one audio action over a list of sources as a recipe step. Awake records each source's
 * volume, Prepare resets the run, starts the chosen action and sets mode_, and Use then calls the
 * update that belongs to that mode until it ends the step. Prepare must therefore come before Use,
 * and both rely on a list without missing sources. The updates finish through Success, which
 * decides by mode and audio type what is stopped, while a mode of None simply succeeds at the
 * first use.
 */
#include "cookbook/AudioSourceIngredient.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentType.h"

#include <algorithm>
#include <string>

namespace tarnwick {
namespace {

std::string ParentName(const engine::GameObject& object) {
    return object.parent() != nullptr ? object.parent()->name() : std::string();
}

}  // namespace

void AudioSourceIngredient::DescribeType(engine::ComponentType& type) {
    type.EnumField("audioType", &AudioSourceIngredient::audioType,
                   {{"SoundFX", EAudioType::SoundFX}, {"Music", EAudioType::Music}},
                   "Music keeps playing when the step ends; SoundFX stops")
        .Field("actionId", &AudioSourceIngredient::actionId,
               "0 play, 1 stop, 2 cross-fade, 3 fade out")
        .Field("typeId", &AudioSourceIngredient::typeId,
               "for play: 0 one random source, 1 in sequence, 2 all in parallel")
        .Field("secondAudioEndVolume", &AudioSourceIngredient::secondAudioEndVolume,
               "the volume the second source reaches in a cross-fade")
        .Field("audioDuration", &AudioSourceIngredient::audioDuration,
               "seconds a cross-fade or fade out takes")
        .Field("firstAudioStartVolume", &AudioSourceIngredient::firstAudioStartVolume,
               "the first source's starting volume")
        .Field("audioSources", &AudioSourceIngredient::audioSources, "the sources played");
}

// Volumes are recorded once here, before a fade can change them, so a later play starts from the
// authored loudness and not from what a fade left behind.
void AudioSourceIngredient::Awake() {
    originalVolumes_.clear();
    for (const auto& entry : audioSources) {
        if (const engine::AudioSource* source = entry.Get(); source != nullptr) {
            originalVolumes_.push_back(source->volume());
        } else {
            engine::Log::Warning(
                "AudioSource list is not empty but an element is null! Name is:{} - Parent:{}",
                gameObject().name(), ParentName(gameObject()));
            // The placeholder keeps originalVolumes_ aligned with audioSources by index; without
            // it, later sources would get a neighbour's volume.
            originalVolumes_.push_back(1.0f);
        }
    }
}

void AudioSourceIngredient::Prepare() {
    Ingredient::Prepare();
    mode_ = Mode::None;
    currentIndex_ = 0;
    timer_ = 0.0f;
    // One missing element cancels the whole step before anything is started, which lets the code
    // below use the sources without checking them.
    for (const auto& entry : audioSources) {
        if (!entry) {
            engine::Log::Warning(
                "AudioSuorce list is not empty but an element is null! Name is:{} - Parent:{}",
                gameObject().name(), ParentName(gameObject()));
            status_ = CookbookStatus::Success;
            return;
        }
    }
    settingsVolume_ = 1.0f;
    // These are working copies: the fades use them and may replace them, while the authored fields
    // stay as they are for the next run.
    firstAudioStartVolumeUsed_ = firstAudioStartVolume;
    secondAudioEndVolumeUsed_ = secondAudioEndVolume;
    switch (actionId) {
        case 0:
            if (typeId == 0) {
                ExecuteRandom();
            } else if (typeId == 1) {
                ExecuteSequence();
            } else if (typeId == 2) {
                ExecuteParallel();
            } else {
                // The mode stays None here, so the first Use ends the step.
                engine::Log::Warning("AudioSourceIngredient : play type {} not implemented!",
                                     typeId);
            }
            break;
        case 1:
            StopAll();
            status_ = CookbookStatus::Success;
            break;
        case 2:
            if (audioSources.size() != 2) {
                engine::Log::Warning(
                    "AudioSourceIngredient - Cross Fade selected but no Audio Sources! - Setting "
                    "IsOver = true");
                status_ = CookbookStatus::Success;
            } else {
                ExecuteCrossFade();
            }
            break;
        case 3:
            if (audioSources.size() != 1) {
                engine::Log::Warning(
                    "AudioSourceIngredient - Cross Fade selected but no Audio Source! - Setting "
                    "IsOver = true");
                status_ = CookbookStatus::Success;
            } else {
                mode_ = Mode::FadeOut;
                // The fade starts from the volume the source has now, so there is no jump in
                // loudness at its first tick.
                firstAudioStartVolumeUsed_ = Source(0)->volume();
            }
            break;
        default:
            engine::Log::Warning("AudioSourceIngredient : Type {} not implemented!", actionId);
            break;
    }
}

CookbookStatus AudioSourceIngredient::Use(float deltaTime) {
    if (status_ != CookbookStatus::Running) {
        return status_;
    }
    // Checked again on every tick because a source can disappear while the step runs, and the
    // update methods use their sources unchecked. Any missing element ends the step, even one that
    // is not being played.
    for (const auto& entry : audioSources) {
        if (!entry) {
            return EndForMissing("audioSources");
        }
    }
    switch (mode_) {
        case Mode::Random:
            return UpdateRandom();
        case Mode::Sequence:
            return UpdateSequence();
        case Mode::Parallel:
            return UpdateParallel();
        case Mode::CrossFade:
            return UpdateCrossFade(deltaTime);
        case Mode::FadeOut:
            return UpdateFadeOut(deltaTime);
        case Mode::None:
            break;
    }
    status_ = CookbookStatus::Success;
    return status_;
}

void AudioSourceIngredient::Abort() {
    status_ = CookbookStatus::Success;
}

void AudioSourceIngredient::ExecuteParallel() {
    mode_ = Mode::Parallel;
    // An empty list still sets the mode; UpdateParallel then finds nothing playing and ends the
    // step.
    for (std::size_t i = 0; i < audioSources.size(); ++i) {
        PlayAtRecordedVolume(i);
    }
}

void AudioSourceIngredient::PauseAllAudio() {
    for (const auto& entry : audioSources) {
        if (engine::AudioSource* source = entry.Get(); source != nullptr && source->isPlaying()) {
            source->Pause();
        }
    }
}

engine::AudioSource* AudioSourceIngredient::Source(std::size_t index) const {
    return index < audioSources.size() ? audioSources[index].Get() : nullptr;
}

void AudioSourceIngredient::PlayAtRecordedVolume(std::size_t index) {
    engine::AudioSource* source = Source(index);
    if (source == nullptr) {
        return;
    }
    // A source without a recorded volume plays at full volume, 1.0, before scaling.
    const float recorded = index < originalVolumes_.size() ? originalVolumes_[index] : 1.0f;
    source->SetVolume(recorded * settingsVolume_);
    source->Play();
}

void AudioSourceIngredient::StopAll() {
    for (const auto& entry : audioSources) {
        if (engine::AudioSource* source = entry.Get(); source != nullptr) {
            source->Stop();
        }
    }
}

float AudioSourceIngredient::FadeProgress() const {
    // Runs from 0 to 1 over audioDuration: 0.5 seconds into a 2 second fade gives 0.25. A duration
    // of zero or less gives 1 at once, which also avoids the division, so such a fade completes at
    // its first update.
    return audioDuration > 0.0f ? std::clamp(timer_ / audioDuration, 0.0f, 1.0f) : 1.0f;
}

void AudioSourceIngredient::ExecuteRandom() {
    // Returning before the mode is set leaves it at None, so an empty list ends at the first Use
    // and no update reads an index that does not exist.
    if (audioSources.empty()) {
        return;
    }
    mode_ = Mode::Random;
    const auto count = static_cast<std::int32_t>(audioSources.size());
    currentIndex_ = engine::Random::Range(0, count - 1);
    PlayAtRecordedVolume(static_cast<std::size_t>(currentIndex_));
}

void AudioSourceIngredient::ExecuteSequence() {
    if (audioSources.empty()) {
        return;
    }
    mode_ = Mode::Sequence;
    currentIndex_ = 0;
    PlayAtRecordedVolume(0);
}

// Needs exactly two existing sources, which Prepare has checked before calling.
void AudioSourceIngredient::ExecuteCrossFade() {
    mode_ = Mode::CrossFade;
    engine::AudioSource& first = *Source(0);
    engine::AudioSource& second = *Source(1);
    // The second source is silenced before it plays, so it cannot be heard at its old volume, and
    // it takes over the first one's sample position so that both run in step.
    second.SetVolume(0.0f);
    firstAudioStartVolumeUsed_ = first.volume();
    second.SetTimeSamples(first.timeSamples());
    second.Play();
}

CookbookStatus AudioSourceIngredient::UpdateRandom() {
    if (!Source(static_cast<std::size_t>(currentIndex_))->isPlaying()) {
        return Success();
    }
    return status_;
}

CookbookStatus AudioSourceIngredient::UpdateSequence() {
    const auto last = static_cast<int>(audioSources.size()) - 1;
    // The next source starts on the tick that finds the current one silent. With three sources,
    // last is 2: the index goes 0, 1, 2, and silence at index 2 ends the step.
    if (!Source(static_cast<std::size_t>(currentIndex_))->isPlaying()) {
        if (currentIndex_ >= last) {
            return Success();
        }
        ++currentIndex_;
        PlayAtRecordedVolume(static_cast<std::size_t>(currentIndex_));
    }
    // Music does not wait for its last source to finish: the step ends as soon as that one is
    // playing, and Success leaves it on. A single music source therefore ends the step at the
    // first Use that finds it playing.
    if (audioType == EAudioType::Music && currentIndex_ == last &&
        Source(static_cast<std::size_t>(currentIndex_))->isPlaying()) {
        return Success();
    }
    return status_;
}

CookbookStatus AudioSourceIngredient::UpdateParallel() {
    // One source still playing is enough to keep the step running, so the longest one sets its
    // length.
    for (const auto& entry : audioSources) {
        if (entry.Get()->isPlaying()) {
            return status_;
        }
    }
    return Success();
}

CookbookStatus AudioSourceIngredient::UpdateCrossFade(float deltaTime) {
    timer_ += deltaTime;
    const float secondVolume = secondAudioEndVolumeUsed_ * FadeProgress();
    Source(1)->SetVolume(secondVolume);
    // The first source loses exactly what the second has gained. With a start volume of 1.0, an
    // end volume of 0.8 and progress 0.25, the second is at 0.2 and the first at 0.8. The clamp
    // keeps the first at 0 when the second's gain exceeds its start volume.
    Source(0)->SetVolume(std::clamp(firstAudioStartVolumeUsed_ - secondVolume, 0.0f, 1.0f));
    if (secondVolume >= secondAudioEndVolumeUsed_) {
        // The first source may still be audible here, at 0.2 in a fade from 1.0 against an end
        // volume of 0.8, so it has to be stopped explicitly.
        Source(0)->Stop();
        return Success();
    }
    return status_;
}

CookbookStatus AudioSourceIngredient::UpdateFadeOut(float deltaTime) {
    timer_ += deltaTime;
    // A source that started at 0.8 is at 0.6 after one second of a four second fade. A source
    // already at 0 ends the step at the first update.
    const float volume = firstAudioStartVolumeUsed_ * (1.0f - FadeProgress());
    Source(0)->SetVolume(volume);
    if (volume <= 0.0f) {
        return Success();
    }
    return status_;
}

// The audio type counts only for a cross-fade and a sequence; the other modes stop all their
// sources whatever the type. After a fade out this stops a source that is silent but still
// playing.
CookbookStatus AudioSourceIngredient::Success() {
    switch (mode_) {
        case Mode::FadeOut:
        case Mode::Random:
        case Mode::Parallel:
            StopAll();
            break;
        case Mode::CrossFade:
            if (audioType == EAudioType::SoundFX) {
                Source(1)->Stop();
            }
            break;
        case Mode::Sequence:
            if (audioType == EAudioType::SoundFX) {
                Source(static_cast<std::size_t>(currentIndex_))->Stop();
            }
            break;
        case Mode::None:
            break;
    }
    status_ = CookbookStatus::Success;
    return status_;
}

}  // namespace tarnwick
