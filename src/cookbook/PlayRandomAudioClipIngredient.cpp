/*
 * Draws one clip per run from a shuffle bag and plays it without waiting for its end. Awake builds
 * and fills the bag, and Use takes the next clip from it. The bag lives across runs, so repeated
 * runs continue the cycle instead of starting it over.
 */
#include "cookbook/PlayRandomAudioClipIngredient.h"

#include "platform/audio/AudioClip.h"
#include "platform/random/Random.h"
#include "platform/random/RandomEngine.h"
#include "platform/scene/ComponentType.h"
#include "services/AudioManager.h"

namespace tarnwick {

void PlayRandomAudioClipIngredient::DescribeType(engine::ComponentType& type) {
    type.Field("audioClips", &PlayRandomAudioClipIngredient::audioClips,
               "the sounds drawn from, each once per cycle");
}

void PlayRandomAudioClipIngredient::Awake() {
    // The bag gets a random engine of its own, seeded here, so its order does not depend on draws
    // made elsewhere afterwards.
    shuffleBag_.emplace(SHUFFLE_BAG_CAPACITY,
                        std::make_shared<engine::RandomEngine>(engine::Random::NextSeed()));
    for (const auto& clip : audioClips) {
        shuffleBag_->Add(clip);
    }
    shuffleBag_->Shuffle();
}

CookbookStatus PlayRandomAudioClipIngredient::Use(float /*deltaTime*/) {
    if (status_ != CookbookStatus::Running) {
        return status_;
    }
    // The bag does not exist until Awake has run; without it the step succeeds silently.
    if (shuffleBag_) {
        // The clip is drawn before the manager is checked, so a run without a manager still uses
        // up its turn in the cycle.
        const std::shared_ptr<const engine::AudioClip> clip = shuffleBag_->Next();
        AudioManager* manager = AudioManager::instance();
        if (clip && manager != nullptr) {
            manager->PlayOneShot(clip, EAudioChannelType::Sfx);
        }
    }
    status_ = CookbookStatus::Success;
    return status_;
}

}  // namespace tarnwick
