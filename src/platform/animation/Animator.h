#pragma once

// Runs an AnimatorController on its object: one layer ("Base Layer") with a current state that
// plays its clip, parameters set by code, and transitions tried on every frame tick after the
// states advance. While a transition runs, the state it leaves is still reported as the current
// state (GetCurrentAnimatorStateInfo) and the one it heads to as the next
// (GetNextAnimatorStateInfo); both play, crossfaded property by property (a
// property only one of them animates takes that state's value; the active flag switches halfway)
// and IsInTransition is true. A zero duration is a plain switch, and a new transition may
// interrupt a running one, fading from the state it was heading to. Only the current state fires
// clip events, each once per pass as in Animation. A Once state holds its last frame while its
// normalized time keeps growing. Enabling the component (again) restarts the default state at
// its beginning; parameter values and set triggers are kept.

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
    // The state a running transition heads to; empty info when none runs.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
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
    // The running machine, rebuilt when `controller` changes (also on a const query).
    struct Runtime {
        std::shared_ptr<const AnimatorController> bound;
        std::vector<float> values;
        Playback current;
        Playback previous;
        float transitionElapsed = 0.0f;
        float transitionDuration = 0.0f;
        bool inTransition = false;
    };

    // Binds the runtime to `controller` when it changed; false when there is none.
    bool EnsureBound() const;
    void Enter(int state, float time, float duration);
    float LengthOf(int state) const;
    bool LoopOf(int state) const;
    float NormalizedOf(const Playback& playback) const;
    bool TryTransitions(float previousNormalized);
    bool ConditionsHold(const AnimatorTransition& transition, float previousNormalized) const;
    void SampleCurrent();
    int ParameterIndex(const std::string& name, AnimatorParameterType type) const;

    mutable Runtime runtime_;
};

}  // namespace tarnwick::engine
