#pragma once

// The clip player without a state machine: one playback state per clip, played and stopped by
// clip name. Every frame tick it advances its enabled states by the frame time times their speed,
// applies them, and fires the clip events the playhead crossed, each once per pass (a Loop clip
// makes a new pass at every wrap; an event at a Once clip's very end fires). A Once state stops
// at its end after being sampled there. Play stops the other states; states are applied in clip
// order, each blended over what came before by its weight.

#include "platform/animation/AnimationClip.h"
#include "platform/core/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace tarnwick::engine {

class ComponentType;

// One clip's playback on an Animation.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const AnimationClip> stateClip);

    const std::shared_ptr<const AnimationClip>& clip() const { return clip_; }
    const std::string& name() const { return clip_->name(); }

    // Seconds into the clip.
    float time = 0.0f;
    float speed = 1.0f;
    // An enabled state advances and is applied; the player's Update disables a Once state at its
    // end.
    bool enabled = false;
    WrapMode wrapMode = WrapMode::Once;
    // How much of the sampled values replaces the current ones, 0..1.
    float weight = 1.0f;

    float length() const { return clip_->length(); }
    // time / length (0 for a clip of no length).
    float normalizedTime() const;
    void SetNormalizedTime(float normalized);

private:
    friend class Animation;

    std::shared_ptr<const AnimationClip> clip_;
    // The next advance starts a pass, so an event at the start time fires too.
    bool passStart_ = true;
};

class Animation : public Component {
public:
    static void DescribeType(ComponentType& type);

    std::shared_ptr<const AnimationClip> clip;
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    bool playAutomatically = false;

    // Plays the default clip from its start; false (logged) when there is none.
    bool Play();
    // Plays the named clip from its start and stops every other; false (logged) when this
    // animation has no clip of that name.
    bool Play(const std::string& clipName);
    // Stops every state and rewinds it to 0; nothing is sampled.
    void Stop();
    void Stop(const std::string& clipName);
    bool isPlaying() const;
    bool IsPlaying(const std::string& clipName) const;
    // The state of the named clip (the default clip or one of `clips`), nullptr if no such clip.
    AnimationState* GetState(const std::string& clipName);
    // Applies the enabled states at their current time, without advancing them.
    void Sample();

    // Adds a clip made in code; a clip of the same name is replaced.
    void AddClip(std::shared_ptr<const AnimationClip> newClip);
    // Advances every enabled state by `deltaTime`, applies them and fires their events; Update
    // calls it with the frame time.
    void Advance(float deltaTime);

protected:
    void Start() override;
    void Update() override;

private:
    void SyncStates();
    void AdvanceState(AnimationState& state, float deltaTime);

    std::vector<std::unique_ptr<AnimationState>> states_;
};

}  // namespace tarnwick::engine
