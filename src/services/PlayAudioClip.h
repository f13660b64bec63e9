#pragma once

#include "foundation/BaseBehaviour.h"

#include <memory>

namespace tarnwick {
namespace engine {
class AudioClip;
class ComponentType;
}  // namespace engine

// A click or cue sound, played as a one-shot on the sound-effect channel; buttons call Play from
// their click listeners (added by the audio manager, or authored).
class PlayAudioClip : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    std::shared_ptr<const engine::AudioClip> audioClip;

    void Play();
};

}  // namespace tarnwick
