/*
 * Runs a controller's state machine for one game object: each Update moves the clock of the
 * current state, takes at most one transition, writes the sampled pose and then fires the events
 * passed on the way. The shared state is runtime_, with the parameter values, the current and
 * previous playback and the blend between them. EnsureBound ties it to the controller and has to
 * run before code that looks up states or parameters. Enter is the one place where a state change
 * after binding happens, whether it comes from Play, OnEnable or a transition.
 */
#include "platform/animation/Animator.h"

#include "platform/animation/AnimationClip.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentType.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

namespace tarnwick::engine {
namespace {

// After this many whole cycles in one step, further cycles are skipped without their events.
constexpr int MAX_CYCLES_PER_STEP = 1000;

const char* ParameterTypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "Float";
        case AnimatorParameterType::Trigger:
            return "Trigger";
        case AnimatorParameterType::Bool:
            return "Bool";
        case AnimatorParameterType::Int:
            return "Int";
    }
    return "?";
}

std::string FullName(const std::string& state) {
    return std::string(Animator::BASE_LAYER) + "." + state;
}

}  // namespace

bool AnimatorStateInfo::IsName(const std::string& name) const {
    if (name == fullName) {
        return true;
    }
    // The size test makes the match exact: the full name must be the prefix followed by `name` and
    // nothing more. Without it "dle" would match a state called "Idle", as both the start and the
    // end fit.
    const std::string prefix = std::string(Animator::BASE_LAYER) + ".";
    return fullName.size() == prefix.size() + name.size() && fullName.starts_with(prefix) &&
           fullName.ends_with(name);
}

void Animator::DescribeType(ComponentType& type) {
    type.Field("controller", &Animator::controller, "the state machine it runs")
        .Field("speed", &Animator::speed, "scales the time of every state")
        .Method("SetTrigger", &Animator::SetTrigger, "sets the named trigger")
        .Method("ResetTrigger", &Animator::ResetTrigger, "clears the named trigger");
}

// Binds on demand by comparing pointers, so a controller assigned to the field is noticed at the
// next call. A change starts everything over: parameters go back to the new controller's defaults,
// the default state is current at time 0, and a running blend is dropped. With no controller the
// state is -1 and the result is false.
bool Animator::EnsureBound() const {
    Runtime& run = runtime_;
    if (run.bound != controller) {
        run.bound = controller;
        run.values = controller ? controller->defaults() : std::vector<float>{};
        run.current = {controller ? controller->defaultState() : -1, 0.0f, true};
        run.previous = {};
        run.inTransition = false;
        run.transitionElapsed = 0.0f;
        run.transitionDuration = 0.0f;
    }
    return run.bound != nullptr;
}

// The gate for the parameter accessors: an unbound animator, an unknown name and a wrong type each
// log a warning and give -1. Setters then do nothing and getters return false or zero.
int Animator::ParameterIndex(const std::string& name, AnimatorParameterType type) const {
    if (!EnsureBound()) {
        Log::Warning("{} has no controller for parameter {}", Describe(), name);
        return -1;
    }
    const int index = runtime_.bound->FindParameter(name);
    if (index < 0) {
        Log::Warning("{}: no parameter {} in {}", Describe(), name, runtime_.bound->name());
        return -1;
    }
    const auto actual = runtime_.bound->parameters()[static_cast<std::size_t>(index)].type;
    if (actual != type) {
        Log::Warning("{}: parameter {} is a {}, not a {}", Describe(), name,
                     ParameterTypeName(actual), ParameterTypeName(type));
        return -1;
    }
    return index;
}

void Animator::SetTrigger(const std::string& name) {
    if (const int i = ParameterIndex(name, AnimatorParameterType::Trigger); i >= 0) {
        // All parameter types share one list of floats, with 1 for a set trigger or a true bool. A
        // trigger stays set until a transition that names it is taken or ResetTrigger clears it.
        runtime_.values[static_cast<std::size_t>(i)] = 1.0f;
    }
}

void Animator::ResetTrigger(const std::string& name) {
    if (const int i = ParameterIndex(name, AnimatorParameterType::Trigger); i >= 0) {
        runtime_.values[static_cast<std::size_t>(i)] = 0.0f;
    }
}

bool Animator::GetTrigger(const std::string& name) const {
    const int i = ParameterIndex(name, AnimatorParameterType::Trigger);
    return i >= 0 && runtime_.values[static_cast<std::size_t>(i)] != 0.0f;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (const int i = ParameterIndex(name, AnimatorParameterType::Float); i >= 0) {
        runtime_.values[static_cast<std::size_t>(i)] = value;
    }
}

float Animator::GetFloat(const std::string& name) const {
    const int i = ParameterIndex(name, AnimatorParameterType::Float);
    return i >= 0 ? runtime_.values[static_cast<std::size_t>(i)] : 0.0f;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (const int i = ParameterIndex(name, AnimatorParameterType::Bool); i >= 0) {
        runtime_.values[static_cast<std::size_t>(i)] = value ? 1.0f : 0.0f;
    }
}

bool Animator::GetBool(const std::string& name) const {
    const int i = ParameterIndex(name, AnimatorParameterType::Bool);
    return i >= 0 && runtime_.values[static_cast<std::size_t>(i)] != 0.0f;
}

void Animator::SetInteger(const std::string& name, int value) {
    if (const int i = ParameterIndex(name, AnimatorParameterType::Int); i >= 0) {
        // Stored as a float, which holds whole numbers exactly up to 16,777,216 on either side of
        // zero.
        runtime_.values[static_cast<std::size_t>(i)] = static_cast<float>(value);
    }
}

int Animator::GetInteger(const std::string& name) const {
    const int i = ParameterIndex(name, AnimatorParameterType::Int);
    return i >= 0 ? static_cast<int>(runtime_.values[static_cast<std::size_t>(i)]) : 0;
}

int Animator::layerCount() const {
    return 1;
}

const std::vector<AnimatorParameter>& Animator::parameters() const {
    // Gives the returned reference something lasting to point to when there is no controller.
    static const std::vector<AnimatorParameter> none;
    return EnsureBound() ? runtime_.bound->parameters() : none;
}

// In seconds of clip time, not scaled by any speed. A state without a clip has length 0. For a
// state of 0 or more the caller must have bound the controller first.
float Animator::LengthOf(int state) const {
    if (state < 0) {
        return 0.0f;
    }
    const auto& clip = runtime_.bound->states()[static_cast<std::size_t>(state)].clip;
    return clip ? clip->length() : 0.0f;
}

bool Animator::LoopOf(int state) const {
    return state >= 0 && runtime_.bound->states()[static_cast<std::size_t>(state)].loop;
}

// Playback time is not wrapped or capped, so the result can pass 1: a looping state at 2.25 is a
// quarter into its third cycle. A state with no length counts as finished, which also avoids
// dividing by zero.
float Animator::NormalizedOf(const Playback& playback) const {
    const float length = LengthOf(playback.state);
    return length > 0.0f ? playback.time / length : 1.0f;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer != 0) {
        Log::Error("{}: there is no layer {}; an animator has only the base layer", Describe(),
                   layer);
        return {};
    }
    if (!EnsureBound() || runtime_.current.state < 0) {
        return {};
    }
    // While a transition runs, the state it leaves is still the current one.
    const Playback& playback = runtime_.inTransition && runtime_.previous.state >= 0
                                   ? runtime_.previous
                                   : runtime_.current;
    const int state = playback.state;
    return {FullName(runtime_.bound->states()[static_cast<std::size_t>(state)].name),
            NormalizedOf(playback), LoopOf(state), LengthOf(state)};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    // During a transition runtime_.current is already the state being entered, so it is the next
    // state here while GetCurrentAnimatorStateInfo reports the previous one.
    if (layer != 0 || !EnsureBound() || !runtime_.inTransition || runtime_.current.state < 0) {
        return {};
    }
    const int state = runtime_.current.state;
    return {FullName(runtime_.bound->states()[static_cast<std::size_t>(state)].name),
            NormalizedOf(runtime_.current), LoopOf(state), LengthOf(state)};
}

bool Animator::IsInTransition(int layer) const {
    return layer == 0 && EnsureBound() && runtime_.inTransition;
}

bool Animator::Play(const std::string& stateName, float normalizedTime) {
    if (!EnsureBound()) {
        Log::Warning("{} has no controller to play {}", Describe(), stateName);
        return false;
    }
    const int state = runtime_.bound->FindState(stateName);
    if (state < 0) {
        Log::Warning("{}: no state {} in {}", Describe(), stateName, runtime_.bound->name());
        return false;
    }
    // The start is a share of the clip: 0.5 of a 0.4 second clip enters at 0.2. Zero duration
    // means a hard cut, which also ends a running transition.
    Enter(state, normalizedTime * LengthOf(state), 0.0f);
    // Shows the new pose at once instead of at the next Update.
    SampleCurrent();
    return true;
}

// Makes `state` current and keeps the one it replaces as the source of a blend. If a blend was
// already running, its older source is dropped and the new blend starts from the state that was
// being entered.
void Animator::Enter(int state, float time, float duration) {
    Runtime& run = runtime_;
    run.previous = run.current;
    run.current = {state, time, true};
    // A blend needs a duration above zero and a state to come from. SampleCurrent relies on this
    // when it divides by transitionDuration.
    run.inTransition = duration > 0.0f && run.previous.state >= 0;
    run.transitionElapsed = 0.0f;
    run.transitionDuration = run.inTransition ? duration : 0.0f;
}

// Enabling restarts the default state from time 0, but parameter values survive unless the
// controller has changed.
void Animator::OnEnable() {
    if (EnsureBound()) {
        Enter(runtime_.bound->defaultState(), 0.0f, 0.0f);
        runtime_.previous = {};
        SampleCurrent();
    }
}

void Animator::Update() {
    Advance(Time::deltaTime());
}

// True when the trigger, the exit time and every condition agree; parts a transition doesn't have
// are skipped. It changes nothing: TryTransitions clears the trigger once the transition is really
// taken.
bool Animator::ConditionsHold(const AnimatorTransition& transition,
                              float previousNormalized) const {
    const Runtime& run = runtime_;
    if (transition.trigger && run.values[static_cast<std::size_t>(*transition.trigger)] == 0.0f) {
        return false;
    }
    if (transition.exitTime) {
        const float exit = *transition.exitTime;
        const float now = NormalizedOf(run.current);
        if (LoopOf(run.current.state)) {
            // The first cycle's exit point after the previous time must have been reached.
            const float cycles = std::max(0.0f, std::floor(previousNormalized - exit) + 1.0f);
            // With exit 0.75 and a previous time of 0.5, cycles is 0 and 0.75 must be reached.
            // From 0.8, cycles is 1 and the wait is until 1.75, so a missed exit point comes round
            // again in the next cycle. The max with 0 keeps an exit of 2.5 from being met in an
            // earlier cycle.
            if (exit + cycles > now) {
                return false;
            }
        } else if (now < exit) {
            return false;
        }
    }
    for (const auto& condition : transition.conditions) {
        const float value = run.values[static_cast<std::size_t>(condition.parameter)];
        bool holds = false;
        switch (condition.mode) {
            case AnimatorConditionMode::Greater:
                holds = value > condition.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = value < condition.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = value == condition.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = value != condition.threshold;
                break;
            case AnimatorConditionMode::If:
                holds = value != 0.0f;
                break;
            case AnimatorConditionMode::IfNot:
                holds = value == 0.0f;
                break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

// Takes the first transition that holds, in the controller's order, and reports whether there was
// one. At most one is taken per call, so a chain of states needs several updates.
bool Animator::TryTransitions(float previousNormalized) {
    Runtime& run = runtime_;
    const auto& transitions = run.bound->transitions();
    const AnimatorTransition* taken = nullptr;
    for (int pass = 0; pass < 2 && taken == nullptr; ++pass) {
        for (const auto& transition : transitions) {
            const bool fromAny = transition.from == AnimatorTransition::ANY_STATE;
            // The first pass looks only at transitions from any state, the second only at those
            // leaving the current state, so the former win wherever they stand in the list.
            if (fromAny != (pass == 0) || (!fromAny && transition.from != run.current.state)) {
                continue;
            }
            // Re-entering the current state needs both the flag and a trigger. The trigger is used
            // up when taken; a plain condition that stays true would restart the state on every
            // update.
            if (fromAny && transition.to == run.current.state &&
                (!transition.canTransitionToSelf || !transition.trigger)) {
                continue;
            }
            if (ConditionsHold(transition, previousNormalized)) {
                taken = &transition;
                break;
            }
        }
    }
    if (taken == nullptr) {
        return false;
    }
    // Only the taken transition uses up its trigger; triggers of those that failed stay set for
    // later updates.
    if (taken->trigger) {
        run.values[static_cast<std::size_t>(*taken->trigger)] = 0.0f;
    }
    Enter(taken->to, 0.0f, taken->duration);
    return true;
}

// The order matters: events are collected from the state as it was before the step, then clocks
// move, then a transition may replace the state, then the pose is written. Handlers run last
// because they can change or destroy nearly anything used here.
void Animator::Advance(float deltaTime) {
    if (!EnsureBound() || runtime_.current.state < 0) {
        return;
    }
    Runtime& run = runtime_;
    const float step = deltaTime * speed;
    const auto& states = run.bound->states();
    const auto& currentState = states[static_cast<std::size_t>(run.current.state)];
    // Read before the clock moves; ConditionsHold needs it to tell which exit point comes next.
    const float previousNormalized = NormalizedOf(run.current);

    // The current state's events crossed by this step, pass by pass.
    std::shared_ptr<const AnimationClip> eventClip = currentState.clip;
    // These are plain pointers; the shared clip held above keeps that clip alive until the last
    // handler returns, even if one replaces the controller.
    std::vector<const AnimationEvent*> crossed;
    const float delta = step * currentState.speed;
    // A step that stands still or runs backwards collects no events, and a state being blended out
    // collects none either.
    if (delta > 0.0f && eventClip) {
        const float length = eventClip->length();
        const float from = run.current.time;
        const float to = from + delta;
        if (currentState.loop && length > 0.0f) {
            // Splits the step at cycle ends. With length 1, a step from 0.9 to 1.2 covers cycles 0
            // and 1, giving the ranges 0.9 to 1 and then 0 to 0.2.
            const auto firstCycle = static_cast<int>(std::floor(from / length));
            const auto lastCycle = static_cast<int>(std::floor(to / length));
            for (int cycle = firstCycle;
                 cycle <= lastCycle && cycle - firstCycle < MAX_CYCLES_PER_STEP; ++cycle) {
                const float base = static_cast<float>(cycle) * length;
                const bool first = cycle == firstCycle;
                const float lo = first ? from - base : 0.0f;
                const float hi = std::min(to - base, length);
                // The starting point counts only on the first forward step after entering; later
                // steps begin where the last one ended. Following cycles start fresh at 0, so
                // their start counts.
                const bool includeLo = first ? run.current.passStart : true;
                // Rounding in the division can leave the start at or past the end of its cycle,
                // where no range is left.
                if (first && lo >= length) {
                    continue;
                }
                eventClip->EventsForward(lo, hi, includeLo, crossed);
            }
        } else if (from < length || (run.current.passStart && from <= length)) {
            // passStart lets a clip of length 0, or one entered exactly at its end, still offer
            // its events once. Afterwards a finished clip is left alone.
            eventClip->EventsForward(from, std::min(to, length), run.current.passStart, crossed);
        }
    }
    if (delta > 0.0f) {
        run.current.passStart = false;
    }
    run.current.time += delta;

    if (run.inTransition) {
        const auto& previousState = states[static_cast<std::size_t>(run.previous.state)];
        // Both states keep playing during a blend, each at its own speed, while the blend's
        // progress below follows only the animator's speed.
        run.previous.time += step * previousState.speed;
        run.transitionElapsed += step;
        if (run.transitionElapsed >= run.transitionDuration) {
            run.inTransition = false;
        }
    }
    // A state entered here starts at 0; what is left of the step is not carried over.
    TryTransitions(previousNormalized);
    SampleCurrent();

    const Ref<GameObject> owner(&gameObject());
    for (const AnimationEvent* event : crossed) {
        // Checked before each event because an earlier handler may have destroyed the object, and
        // this animator with it. Nothing after the loop may touch members for the same reason.
        if (!owner) {
            return;
        }
        AnimationClip::Fire(*owner, *event);
    }
}

void Animator::SampleCurrent() {
    Runtime& run = runtime_;
    if (!run.bound || run.current.state < 0) {
        return;
    }
    const auto& states = run.bound->states();
    // Reads the clip without a null check, so it may only be called for a state that has one.
    // Looping time wraps, 1.3 in a clip of 0.4 giving 0.1, and other states hold their last
    // moment.
    auto sampleTime = [this, &states](const Playback& playback) {
        const auto& clip = states[static_cast<std::size_t>(playback.state)].clip;
        const float length = clip->length();
        if (LoopOf(playback.state) && length > 0.0f) {
            return std::fmod(playback.time, length);
        }
        return std::min(playback.time, length);
    };
    const auto& currentClip = states[static_cast<std::size_t>(run.current.state)].clip;
    std::vector<AnimatedValue> next;
    if (currentClip) {
        currentClip->Evaluate(gameObject(), sampleTime(run.current), next);
    }
    // If the state being left has no clip there is nothing to mix with, and the new pose applies
    // in full at once.
    const bool blend = run.inTransition && run.previous.state >= 0 &&
                       states[static_cast<std::size_t>(run.previous.state)].clip;
    if (!blend) {
        AnimationClip::Apply(next);
        return;
    }
    std::vector<AnimatedValue> values;
    states[static_cast<std::size_t>(run.previous.state)].clip->Evaluate(
        gameObject(), sampleTime(run.previous), values);
    // After 0.1 of a 0.4 second blend the weight is 0.25, so a value going from 2 to 6 is written
    // as 3.
    const float weight = std::clamp(run.transitionElapsed / run.transitionDuration, 0.0f, 1.0f);
    for (const auto& value : next) {
        const auto same = std::find_if(values.begin(), values.end(), [&value](const auto& old) {
            return old.target == value.target && old.property == value.property;
        });
        // A property only the new clip drives takes its full value from the start; one only the
        // old clip drives keeps its old value until the blend ends.
        if (same == values.end()) {
            values.push_back(value);
        } else if (value.property == AnimatedProperty::Active) {
            // On and off can't be mixed, so the switch happens halfway.
            same->value = weight >= 0.5f ? value.value : same->value;
        } else {
            same->value += (value.value - same->value) * weight;
        }
    }
    AnimationClip::Apply(values);
}

}  // namespace tarnwick::engine
