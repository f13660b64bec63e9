/*
 * Answers in one use whether the referenced audio source is playing and keeps that answer in
 * `status_`, so later uses in the same run repeat it without asking the source again.
 */
#include "cookbook/IsAudioSourcePlayingIngredient.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/ComponentType.h"

namespace tarnwick {

void IsAudioSourcePlayingIngredient::DescribeType(engine::ComponentType& type) {
    type.Field("audioSource", &IsAudioSourcePlayingIngredient::audioSource,
               "the source that must be playing");
}

CookbookStatus IsAudioSourcePlayingIngredient::Use(float /*deltaTime*/) {
    if (status_ != CookbookStatus::Running) {
        return status_;
    }
    const engine::AudioSource* source = audioSource.Get();
    // A null source is answered through EndForMissing, so the query below runs only on a source
    // that exists.
    if (source == nullptr) {
        return EndForMissing("audioSource");
    }
    status_ = source->isPlaying() ? CookbookStatus::Success : CookbookStatus::Failure;
    return status_;
}

}  // namespace tarnwick
