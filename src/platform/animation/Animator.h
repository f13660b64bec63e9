#pragma once

// Runs an AnimatorController on its object: one layer ("Base Layer") with a current state that
// plays its clip, parameters set by code, and transitions taken on every frame tick. The current
// state switches as soon as a transition starts; for the transition's duration the previous state
// keeps playing and the two are crossfaded property by property (a property only one of them
// animates fades between that state's value and the object's value before the transition), and
// IsInTransition is true. A zero duration is a plain switch. Only the current state fires clip
// events, each once per pass as in Animation. A Once state holds its last frame while its
// normalized time keeps growing. Enabling the component (again) restarts the default state at
// its beginning; parameter values are kept.

#include "platform/animation/AnimatorController.h"
#include "platform/core/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace tarnwick::engine {

class ComponentType;

struct AnimatorStateInfo {
    std::string fullName;  // "Base Layer.<state>"
    // 0 at the start of a cycle, 1 at its end, beyond 1 in later cycles.
    float normalizedTime = 0.0f;
    bool loop = false;
    float length = 0.0f;
    // Matches the full name or the state's own name.
    bool IsName(const std::string& name) const;
};

class Animator : public Component {
public:
    static constexpr const char* BASE_LAYER = "Base Layer";

    static void DescribeType(ComponentType& type);

    std::shared_ptr<const AnimatorController> controller;
    // Scales the time of every state.
    float speed = 1.0f;

    // Setting or reading a parameter that does not exist, or of another type, logs a warning.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    // Whether the trigger is set and not yet consumed.
    bool GetTrigger(const std::string& name) const;

    int layerCount() const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    const std::vector<AnimatorParameter>& parameters() const;

    // Starts the named state at `normalizedTime` at once, without a transition; false (logged)
    // when there is no such state.
    bool Play(const std::string& stateName, float normalizedTime = 0.0f);
    // Advances by `deltaTime`, takes transitions and applies the result; Update calls it with the
    // frame time.
    void Advance(float deltaTime);

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct Playback {
        int state = -1;
        float time = 0.0f;  // seconds in the state, growing past its length
        bool passStart = true;
    };

    // Binds the runtime to `controller` when it changed; false when there is none.
    bool EnsureBound() const;
    void Enter(int state, float time, float duration);
    float LengthOf(int state) const;
    bool LoopOf(int state) const;
    float NormalizedOf(const Playback& playback) const;
    void AdvancePlayback(Playback& playback, float deltaTime, bool fireEvents);
    bool TryTransitions(float previousNormalized);
    bool ConditionsHold(const AnimatorTransition& transition, float previousNormalized) const;
    void SampleCurrent();
    float SampleTimeOf(const Playback& playback) const;
    int ParameterIndex(const std::string& name, AnimatorParameterType type) const;

    mutable std::shared_ptr<const AnimatorController> bound_;
    mutable std::vector<float> values_;
    mutable Playback current_;
    Playback previous_;
    float transitionElapsed_ = 0.0f;
    float transitionDuration_ = 0.0f;
    bool inTransition_ = false;
};

}  // namespace tarnwick::engine
