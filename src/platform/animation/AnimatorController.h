#pragma once

// The state machine an Animator runs, loaded from data/animators/<Name>.xml by the resource path
// "animators/<Name>" and cached like clips. The file format:
//
//   <animator name="Card" defaultState="CardIdle">
//     <parameter name="CardEnter" type="Trigger"/>
//     <parameter name="speed" type="Float" default="1"/>
//     <state name="CardEnter" clip="animations/CardEnter"/>
//     <state name="CardIdle" clip="animations/CardIdle" loop="true" speed="0.5"/>
//     <transition from="Any" to="CardEnter" trigger="CardEnter" duration="0"/>
//     <transition from="CardEnter" to="CardIdle" exitTime="1" duration="0.1"/>
//     <transition from="CardIdle" to="CardExit">
//       <condition parameter="speed" mode="Greater" threshold="2"/>
//     </transition>
//   </animator>
//
// - Parameter types: Float, Int, Bool (default 0 / false) and Trigger (unset). Trigger defaults
//   are not authored.
// - A state plays its clip (none: an empty state of no length); `loop` overrides the clip's wrap
//   mode; `speed` scales its time (default 1). `defaultState` defaults to the first state.
// - A transition goes from a state, or from "Any" (every state; the current one itself only
//   through a trigger, and not with canTransitionToSelf="false"), when all its conditions hold: its
//   trigger is set (taking the transition consumes it), its state reached `exitTime` (normalized; a
//   looping state reaches it once per cycle), and each <condition> on a Float/Int (Greater, Less,
//   Equals, NotEqual with a threshold) or a Bool (If, IfNot). A transition needs a trigger, an exit
//   time or a condition. `duration` (seconds, default 0) is how long the crossfade lasts. "Any"
//   transitions are tried first, then those of the current state, each in file order.
// Malformed files, unknown states, parameters and clips raise LoadError with the file and line.

#include "platform/scene/FieldBinder.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick::engine {

class AnimationClip;

enum class AnimatorParameterType { Float, Trigger, Bool, Int };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
};

enum class AnimatorConditionMode { Greater, Less, Equals, NotEqual, If, IfNot };

struct AnimatorCondition {
    int parameter = 0;  // index into the controller's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorControllerState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    bool loop = false;
    float speed = 1.0f;
};

struct AnimatorTransition {
    static constexpr int ANY_STATE = -1;

    int from = ANY_STATE;  // index into the states, or ANY_STATE
    int to = 0;
    std::optional<int> trigger;  // index into the parameters
    std::optional<float> exitTime;
    std::vector<AnimatorCondition> conditions;
    float duration = 0.0f;
    bool canTransitionToSelf = true;
};

class AnimatorController {
public:
    // The controller at a resource path ("animators/Card"), cached; nullptr when there is no such
    // file; LoadError when it does not parse.
    static std::shared_ptr<const AnimatorController> Load(const std::string& path);
    // A controller from XML text; `file` names it in errors and gives the default name.
    static std::shared_ptr<AnimatorController> Parse(std::string_view xml, const std::string& file);
    static int UnloadUnused();
    static void Clear();

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    // The authored default of each parameter, in the same order (1/0 for Bool).
    const std::vector<float>& defaults() const { return defaults_; }
    const std::vector<AnimatorControllerState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }
    // The index of the named state or parameter, or -1.
    int FindState(std::string_view stateName) const;
    int FindParameter(std::string_view parameterName) const;

private:
    std::string name_;
    std::string path_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<float> defaults_;
    std::vector<AnimatorControllerState> states_;
    std::vector<AnimatorTransition> transitions_;
    int defaultState_ = 0;
};

template <>
struct AssetLoader<AnimatorController> {
    static constexpr const char* KIND = "animator controller";
    static std::shared_ptr<const AnimatorController> Load(const std::string& path) {
        return AnimatorController::Load(path);
    }
    static std::string PathOf(const AnimatorController& controller) { return controller.path(); }
};

// A controller field: a controller that does not parse is an error of the file naming it, and
// curve paths of its clips that name no object below the component's object are warnings.
template <>
struct FieldBinder<std::shared_ptr<const AnimatorController>> {
    static std::string TypeName();
    static bool BindNow(std::shared_ptr<const AnimatorController>& out, const FieldSource& source,
                        LoadContext& context);
    static void Bind(std::shared_ptr<const AnimatorController>& out, const FieldSource& source,
                     LoadContext& context);
    static std::string Format(const std::shared_ptr<const AnimatorController>& value);
};

}  // namespace tarnwick::engine
