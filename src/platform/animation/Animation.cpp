/*
 * Moves playheads and turns them into poses and event calls. SyncStates first matches the list of
 * states to the clips the component now holds, and Play, Sample and Advance go through it before
 * they use a state. Advance then works in a fixed order: move the enabled states and note the
 * events they cross, sample, disable the states that ended, and fire the events last. Sampling
 * asks each clip for values, blends them by weight and writes them before the next state is looked
 * at.
 */
#include "platform/animation/Animation.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentType.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace tarnwick::engine {
namespace {

// After this many whole passes in one step, further passes are skipped without their events.
constexpr int MAX_PASSES_PER_STEP = 1000;

// Holding the clip keeps `event`, which points into that clip's own event list, valid even if a
// handler replaces the clip before this event's turn.
struct PendingEvent {
    std::shared_ptr<const AnimationClip> clip;
    const AnimationEvent* event;
};

}  // namespace

// `wrapMode` is declared before `clip_`, so it is read before the pointer is moved away; swapping
// the two declarations would read a moved-from pointer. The clip must not be null.
AnimationState::AnimationState(std::shared_ptr<const AnimationClip> stateClip)
    : wrapMode(stateClip->wrapMode()), clip_(std::move(stateClip)) {}

float AnimationState::normalizedTime() const {
    const float clipLength = length();
    return clipLength > 0.0f ? time / clipLength : 0.0f;
}

// Nothing is clamped here: 1.5 on a 2 s clip stores 3 s, and Sample limits it to the clip's range
// when the pose is applied.
void AnimationState::SetNormalizedTime(float normalized) {
    time = normalized * length();
}

void Animation::DescribeType(ComponentType& type) {
    type.Field("clip", &Animation::clip, "the clip Play() plays")
        .Field("clips", &Animation::clips, "the other clips it can play by name")
        .Field("playAutomatically", &Animation::playAutomatically,
               "plays the default clip when the component starts");
}

// Compares clips by identity, so a clip that is both the default and in `clips` gets one state.
// Surviving states keep their order, time and settings, and states for new clips go to the back.
// States are held by pointer, so growing the list does not move them.
void Animation::SyncStates() {
    std::vector<const AnimationClip*> wanted;
    auto want = [&wanted](const std::shared_ptr<const AnimationClip>& candidate) {
        if (candidate && std::find(wanted.begin(), wanted.end(), candidate.get()) == wanted.end()) {
            wanted.push_back(candidate.get());
        }
    };
    want(clip);
    for (const auto& candidate : clips) {
        want(candidate);
    }
    states_.erase(std::remove_if(states_.begin(), states_.end(),
                                 [&wanted](const std::unique_ptr<AnimationState>& state) {
                                     return std::find(wanted.begin(), wanted.end(),
                                                      state->clip().get()) == wanted.end();
                                 }),
                  states_.end());
    auto add = [this](const std::shared_ptr<const AnimationClip>& candidate) {
        if (!candidate) {
            return;
        }
        const auto found =
            std::find_if(states_.begin(), states_.end(),
                         [&candidate](const auto& state) { return state->clip() == candidate; });
        if (found == states_.end()) {
            states_.push_back(std::make_unique<AnimationState>(candidate));
        }
    };
    add(clip);
    for (const auto& candidate : clips) {
        add(candidate);
    }
}

// The first state with that name wins. The pointer lasts until a later sync finds that its clip is
// no longer held.
AnimationState* Animation::GetState(const std::string& clipName) {
    SyncStates();
    for (const auto& state : states_) {
        if (state->name() == clipName) {
            return state.get();
        }
    }
    return nullptr;
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> newClip) {
    if (!newClip) {
        return;
    }
    // Replacing an entry also drops the old clip's state at the sync below, unless `clip` still
    // refers to it, so the new clip starts with a fresh, disabled state.
    const auto same = std::find_if(clips.begin(), clips.end(), [&newClip](const auto& existing) {
        return existing && existing->name() == newClip->name();
    });
    if (same != clips.end()) {
        *same = std::move(newClip);
    } else {
        clips.push_back(std::move(newClip));
    }
    SyncStates();
}

bool Animation::Play() {
    if (!clip) {
        Log::Warning("{} has no default clip to play", Describe());
        return false;
    }
    return Play(clip->name());
}

bool Animation::Play(const std::string& clipName) {
    AnimationState* played = GetState(clipName);
    if (played == nullptr) {
        Log::Warning("{} has no clip {}", Describe(), clipName);
        return false;
    }
    for (const auto& state : states_) {
        if (state.get() != played) {
            state->enabled = false;
            state->time = 0.0f;
        }
    }
    played->enabled = true;
    // Backward play starts at the far end: with speed -1 a 2 s clip begins at 2 and runs down to
    // 0.
    played->time = played->speed < 0.0f ? played->length() : 0.0f;
    played->passStart_ = true;
    // Shows the first pose at once instead of at the next tick. Events at the start time wait for
    // the next Advance, which finds `passStart_` set.
    Sample();
    return true;
}

void Animation::Stop() {
    for (const auto& state : states_) {
        state->enabled = false;
        state->time = 0.0f;
    }
}

void Animation::Stop(const std::string& clipName) {
    if (AnimationState* state = GetState(clipName); state != nullptr) {
        state->enabled = false;
        state->time = 0.0f;
    }
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(),
                       [](const auto& state) { return state->enabled; });
}

bool Animation::IsPlaying(const std::string& clipName) const {
    return std::any_of(states_.begin(), states_.end(), [&clipName](const auto& state) {
        return state->enabled && state->name() == clipName;
    });
}

void Animation::Sample() {
    SyncStates();
    std::vector<AnimatedValue> values;
    for (const auto& state : states_) {
        if (!state->enabled || state->weight <= 0.0f) {
            continue;
        }
        values.clear();
        // Callers may set `time` to anything, so the pose is taken from within the clip.
        const float clipTime = std::clamp(state->time, 0.0f, state->length());
        state->clip()->Evaluate(gameObject(), clipTime, values);
        if (state->weight < 1.0f) {
            for (auto& value : values) {
                // The current value already includes the states applied before this one. With 10
                // current, 20 sampled and weight 0.25 the result is 12.5. Active cannot be half
                // on, so it switches over at weight 0.5.
                const float current = AnimationClip::Read(*value.target, value.property);
                value.value = value.property == AnimatedProperty::Active
                                  ? (state->weight >= 0.5f ? value.value : current)
                                  : current + (value.value - current) * state->weight;
            }
        }
        AnimationClip::Apply(values);
    }
}

void Animation::Start() {
    if (playAutomatically && clip) {
        Play();
    }
}

void Animation::Update() {
    Advance(Time::deltaTime());
}

void Animation::Advance(float deltaTime) {
    SyncStates();
    std::vector<PendingEvent> pending;
    std::vector<const AnimationEvent*> crossed;
    std::vector<AnimationState*> finished;
    for (const auto& state : states_) {
        if (!state->enabled) {
            continue;
        }
        crossed.clear();
        const float delta = deltaTime * state->speed;
        const float clipLength = state->length();
        // A Loop clip of zero length is handled as Once, because wrapping by 0 would never bring
        // the target into range.
        const bool loop = state->wrapMode == WrapMode::Loop && clipLength > 0.0f;
        bool ended = false;
        int passes = 0;
        if (delta > 0.0f) {
            // Walks the step one pass at a time. For a 2 s loop at 1.5 with a delta of 3, the
            // target is 4.5: it covers 1.5 to 2, then 0 to 2, then 0 to 0.5, and stops at 0.5.
            float target = state->time + delta;
            for (;;) {
                const bool reachesEnd = target >= clipLength;
                const float segmentEnd = reachesEnd ? clipLength : target;
                if (passes < MAX_PASSES_PER_STEP) {
                    state->clip()->EventsForward(state->time, segmentEnd, state->passStart_,
                                                 crossed);
                }
                // From here the start of a range is excluded, so an event lying exactly where one
                // step stopped does not fire again in the next.
                state->passStart_ = false;
                if (!reachesEnd) {
                    state->time = target;
                    break;
                }
                if (!loop) {
                    state->time = clipLength;
                    ended = true;
                    break;
                }
                target -= clipLength;
                state->time = 0.0f;
                state->passStart_ = true;
                ++passes;
            }
        } else if (delta < 0.0f) {
            // Mirror of the forward walk: a 2 s loop at 0.5 with a delta of -1 covers 0.5 to 0,
            // then 2 to 1.5.
            float target = state->time + delta;
            for (;;) {
                const bool reachesStart = target <= 0.0f;
                const float segmentEnd = reachesStart ? 0.0f : target;
                if (passes < MAX_PASSES_PER_STEP) {
                    state->clip()->EventsBackward(state->time, segmentEnd, state->passStart_,
                                                  crossed);
                }
                state->passStart_ = false;
                if (!reachesStart) {
                    state->time = target;
                    break;
                }
                if (!loop) {
                    state->time = 0.0f;
                    ended = true;
                    break;
                }
                target += clipLength;
                state->time = clipLength;
                state->passStart_ = true;
                ++passes;
            }
        }
        for (const AnimationEvent* event : crossed) {
            pending.push_back({state->clip(), event});
        }
        if (ended) {
            finished.push_back(state.get());
        }
    }
    Sample();
    // Ended states had to stay enabled through Sample to show their last pose. They are switched
    // off before the events fire, so a handler that plays the clip again is not undone.
    for (AnimationState* state : finished) {
        state->enabled = false;
    }
    // A handler may destroy this object and the component with it, so the loop works from locals
    // and stops once the owner is gone.
    const Ref<GameObject> owner(&gameObject());
    for (const auto& entry : pending) {
        if (!owner) {
            return;
        }
        AnimationClip::Fire(*owner, *entry.event);
    }
}

}  // namespace tarnwick::engine
