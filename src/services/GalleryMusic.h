#pragma once

#include "foundation/BaseBehaviour.h"

#include <memory>

namespace tarnwick {
namespace engine {
class AudioClip;
class ComponentType;
}  // namespace engine

// The galleries' music: plays its clip on the audio manager's music channel when the scene
// starts, so that the channel's volume and mute reach it.
class GalleryMusic : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    std::shared_ptr<const engine::AudioClip> audioClip;
    float volume = 1.0f;

protected:
    void Start() override;
};

}  // namespace tarnwick
