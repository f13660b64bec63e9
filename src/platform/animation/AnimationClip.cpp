/*
 * Holds what a clip can do once its XML is read: give curve values at a time, write them to
 * objects, and find and call the events in a span of time. Sampling has two halves: Evaluate turns
 * bindings into a list of AnimatedValue, and Apply writes such a list, so a caller can change the
 * values in between. Clips are handed out shared and const and keep no playback position, which
 * therefore belongs to the caller. The field binder at the end loads clips named in scene data and
 * leaves a check of their paths for later.
 */
#include "platform/animation/AnimationClip.h"

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClipReader.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/resources/XmlAssetCache.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ValueText.h"
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace tarnwick::engine {
namespace {

// Built at first use, so it does not depend on the order in which static objects of other sources
// are set up.
XmlAssetCache<AnimationClip>& Cache() {
    static XmlAssetCache<AnimationClip> cache(&AnimationClip::UnloadUnused, &AnimationClip::Clear);
    return cache;
}

// Maps the fraction u of the way between two keys, 0..1, to the fraction of the value change. At u
// = 0.25, EaseIn gives 0.0625, EaseOut 0.4375 and EaseInOut 0.15625. Step stays at 0, the earlier
// key's value.
float Ease(CurveInterpolation interpolation, float u) {
    switch (interpolation) {
        case CurveInterpolation::EaseIn:
            return u * u;
        case CurveInterpolation::EaseOut:
            return 1.0f - (1.0f - u) * (1.0f - u);
        case CurveInterpolation::EaseInOut:
            return u * u * (3.0f - 2.0f * u);
        case CurveInterpolation::Step:
            return 0.0f;
        case CurveInterpolation::Linear:
            break;
    }
    return u;
}

// The properties one object receives in a sample, gathered so each is written once.
struct TargetValues {
    GameObject* target = nullptr;
    // Indexed by AnimatedProperty, so its size must cover the enum's last entry, Active (13). An
    // empty slot means the clip does not animate that property, which differs from a value of 0.
    std::array<std::optional<float>, 14> values;

    // Tests `count` neighbouring slots, so X, Y, Z and R, G, B, A must stay together and in this
    // order in the enum.
    bool Any(AnimatedProperty first, int count) const {
        for (int i = 0; i < count; ++i) {
            if (values[static_cast<std::size_t>(first) + static_cast<std::size_t>(i)]) {
                return true;
            }
        }
        return false;
    }
    float Get(AnimatedProperty property, float current) const {
        return values[static_cast<std::size_t>(property)].value_or(current);
    }
};

// A method without a parameter accepts any argument, which ConvertArgument then drops. An int
// widens to a float parameter, but a float never fits an int one.
bool ArgumentFits(MethodParameter parameter, const MethodArgument& argument) {
    switch (parameter) {
        case MethodParameter::None:
            return true;
        case MethodParameter::Int:
            return std::holds_alternative<std::int32_t>(argument);
        case MethodParameter::Float:
            return std::holds_alternative<float>(argument) ||
                   std::holds_alternative<std::int32_t>(argument);
        case MethodParameter::String:
            return std::holds_alternative<std::string>(argument);
    }
    return false;
}

// Whether an Animation or Animator on `object` plays `clip` on that object, so that the clip's
// paths are relative to it (a clip field elsewhere may name a clip for another object).
bool PlaysOn(const GameObject& object, const AnimationClip* clip) {
    for (const Animation* animation : object.GetComponents<Animation>()) {
        // Clips are compared by address, not by name: two clips of the same name count as
        // different.
        if (animation->clip.get() == clip) {
            return true;
        }
        for (const auto& other : animation->clips) {
            if (other.get() == clip) {
                return true;
            }
        }
    }
    for (const Animator* animator : object.GetComponents<Animator>()) {
        if (animator->controller) {
            for (const auto& state : animator->controller->states()) {
                if (state.clip.get() == clip) {
                    return true;
                }
            }
        }
    }
    return false;
}

// The argument as the method takes it: an int event argument also calls a float method.
MethodArgument ConvertArgument(MethodParameter parameter, const MethodArgument& argument) {
    if (parameter == MethodParameter::None) {
        return std::monostate{};
    }
    if (parameter == MethodParameter::Float && std::holds_alternative<std::int32_t>(argument)) {
        return static_cast<float>(std::get<std::int32_t>(argument));
    }
    return argument;
}

}  // namespace

// The keys must be in increasing time, because the search below is a binary one and the ends are
// taken from the first and last key.
float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0.0f;
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // Finds the first key later than `time`. The two returns above leave only times strictly
    // inside the range, so there is a key on both sides. Of several keys at the same time the last
    // becomes `from`, which lets a curve jump, and the divisor below stays above 0.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& to = *next;
    const Keyframe& from = *(next - 1);
    if (interpolation == CurveInterpolation::Step) {
        return from.value;
    }
    // With keys (0, 0) and (2, 10), time 0.5 gives u = 0.25: a Linear curve returns 2.5 and an
    // EaseIn curve 0.625.
    const float u = (time - from.time) / (to.time - from.time);
    return from.value + (to.value - from.value) * Ease(interpolation, u);
}

AnimationClip::AnimationClip(std::string name, float length, WrapMode wrapMode,
                             std::vector<AnimationBinding> bindings,
                             std::vector<AnimationEvent> events)
    : name_(std::move(name)),
      length_(length),
      wrapMode_(wrapMode),
      bindings_(std::move(bindings)),
      events_(std::move(events)) {
    // A stable sort keeps events of equal time in the order they were given, and so the order in
    // which EventsForward lists them.
    std::stable_sort(
        events_.begin(), events_.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(const std::string& path) {
    return Cache().Load(path, [&path](std::string_view xml, const std::string& file) {
        std::shared_ptr<AnimationClip> clip = ReadAnimationClip(xml, file);
        // The path is set while the clip is still mutable; callers receive it as const. Format and
        // the path warnings read it back.
        clip->path_ = path;
        return clip;
    });
}

int AnimationClip::UnloadUnused() {
    return Cache().UnloadUnused();
}

void AnimationClip::Clear() {
    Cache().Clear();
}

// All paths are looked up and all curves evaluated before the first object changes, so switching
// an object on or off cannot affect the lookups of this sample.
void AnimationClip::SampleAt(GameObject& root, float time) const {
    std::vector<AnimatedValue> values;
    Evaluate(root, time, values);
    Apply(values);
}

void AnimationClip::Evaluate(GameObject& root, float time, std::vector<AnimatedValue>& out) const {
    const std::string* lastPath = nullptr;
    GameObject* target = nullptr;
    for (const auto& binding : bindings_) {
        // Neighbouring bindings with the same path share one lookup, including a failed one. The
        // pointer refers into bindings_, which this const method leaves alone.
        if (lastPath == nullptr || *lastPath != binding.path) {
            target = binding.path.empty() ? &root : root.Find(binding.path);
            lastPath = &binding.path;
        }
        if (target != nullptr) {
            out.push_back({target, binding.property, binding.curve.Evaluate(time)});
        }
    }
}

void AnimationClip::Apply(const std::vector<AnimatedValue>& values) {
    using P = AnimatedProperty;
    std::vector<TargetValues> targets;
    for (const auto& value : values) {
        auto it = std::find_if(targets.begin(), targets.end(),
                               [&](const TargetValues& t) { return t.target == value.target; });
        if (it == targets.end()) {
            targets.push_back({value.target, {}});
            // push_back may have moved the elements, so the iterator is taken anew.
            it = targets.end() - 1;
        }
        // When the list holds the same property of an object twice, the later value wins.
        it->values[static_cast<std::size_t>(value.property)] = value.value;
    }
    for (const auto& entry : targets) {
        Transform& transform = entry.target->transform();
        // Axes without a curve keep their current value: with only PositionY animated to 5, an
        // object at (1, 2, 3) moves to (1, 5, 3).
        if (entry.Any(P::PositionX, 3)) {
            const Vector3 p = transform.localPosition();
            transform.SetLocalPosition({entry.Get(P::PositionX, p.x), entry.Get(P::PositionY, p.y),
                                        entry.Get(P::PositionZ, p.z)});
        }
        if (entry.Any(P::ScaleX, 3)) {
            const Vector3 s = transform.localScale();
            transform.SetLocalScale(
                {entry.Get(P::ScaleX, s.x), entry.Get(P::ScaleY, s.y), entry.Get(P::ScaleZ, s.z)});
        }
        if (entry.Any(P::RotationX, 3)) {
            const Vector3 e = transform.localEulerAngles();
            transform.SetLocalEulerAngles({entry.Get(P::RotationX, e.x),
                                           entry.Get(P::RotationY, e.y),
                                           entry.Get(P::RotationZ, e.z)});
        }
        if (entry.Any(P::ColorR, 4)) {
            // Colour curves on an object without a Graphic have no effect.
            if (Graphic* graphic = entry.target->GetComponent<Graphic>(); graphic != nullptr) {
                const Color c = graphic->color();
                const Color next{entry.Get(P::ColorR, c.r), entry.Get(P::ColorG, c.g),
                                 entry.Get(P::ColorB, c.b), entry.Get(P::ColorA, c.a)};
                // An unchanged colour is not set again, so a curve that holds its value makes no
                // SetColor call each time it is applied.
                if (!(next == c)) {
                    graphic->SetColor(next);
                }
            }
        }
        if (const auto active = entry.values[static_cast<std::size_t>(P::Active)]) {
            // An on/off state is carried as a number, so a curve or blend between 0 and 1 switches
            // at the half: 0.49 is off, 0.5 is on.
            const bool wanted = *active >= 0.5f;
            if (entry.target->activeSelf() != wanted) {
                entry.target->SetActive(wanted);
            }
        }
    }
}

// The counterpart of Apply: it uses the same local position, scale and Euler angles, and its 1 or
// 0 for Active falls on the matching side of Apply's threshold of 0.5.
float AnimationClip::Read(const GameObject& target, AnimatedProperty property) {
    using P = AnimatedProperty;
    const Transform& transform = target.transform();
    const Graphic* graphic = target.GetComponent<Graphic>();
    const Color color = graphic != nullptr ? graphic->color() : Color::White();
    switch (property) {
        case P::PositionX:
            return transform.localPosition().x;
        case P::PositionY:
            return transform.localPosition().y;
        case P::PositionZ:
            return transform.localPosition().z;
        case P::ScaleX:
            return transform.localScale().x;
        case P::ScaleY:
            return transform.localScale().y;
        case P::ScaleZ:
            return transform.localScale().z;
        case P::RotationX:
            return transform.localEulerAngles().x;
        case P::RotationY:
            return transform.localEulerAngles().y;
        case P::RotationZ:
            return transform.localEulerAngles().z;
        case P::ColorR:
            return color.r;
        case P::ColorG:
            return color.g;
        case P::ColorB:
            return color.b;
        case P::ColorA:
            return color.a;
        case P::Active:
            return target.activeSelf() ? 1.0f : 0.0f;
    }
    return 0.0f;
}

void AnimationClip::Fire(GameObject& root, const AnimationEvent& event) {
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    // The components are gathered as handles before any method runs, because an event method may
    // add or remove components of this very object. One that is gone by its turn gives null and is
    // skipped; one added meanwhile is not called for this event.
    std::vector<Ref<Component>> components;
    for (const auto& component : root.components()) {
        components.emplace_back(component.get());
    }
    int called = 0;
    for (const auto& handle : components) {
        Component* component = handle.Get();
        if (component == nullptr) {
            continue;
        }
        const MethodInfo* method = registry.FindMethod(*component, event.method);
        if (method == nullptr) {
            continue;
        }
        // Counted before the argument is checked, so a method with an unsuitable argument logs
        // that warning alone and not also the one about no component having the method.
        ++called;
        if (!ArgumentFits(method->parameter, event.argument)) {
            Log::Warning("Animation event {} on {} has an argument the method does not take",
                         event.method, component->Describe());
            continue;
        }
        method->invoke(*component, ConvertArgument(method->parameter, event.argument));
    }
    if (called == 0) {
        Log::Warning("Animation event {}: no component of {} has that method", event.method,
                     root.Path());
    }
}

// Leaving out `from` and including `to` lets successive spans join without firing an event twice:
// with events at 0.5 and 1, the span 0 to 0.5 yields the first and 0.5 to 1 only the second.
// `includeFrom` is for the start of a pass, where an event at the start time would otherwise be
// lost. The pointers refer into this clip, which must outlive them.
void AnimationClip::EventsForward(float from, float to, bool includeFrom,
                                  std::vector<const AnimationEvent*>& out) const {
    for (const auto& event : events_) {
        if ((includeFrom ? event.time >= from : event.time > from) && event.time <= to) {
            out.push_back(&event);
        }
    }
}

// Here `from` is the later time. From 1 to 0.5 an event at 0.5 is listed and one at 1 is not,
// unless `includeFrom` is set. Events of equal time come out in the reverse of their forward
// order.
void AnimationClip::EventsBackward(float from, float to, bool includeFrom,
                                   std::vector<const AnimationEvent*>& out) const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
        if ((includeFrom ? it->time <= from : it->time < from) && it->time >= to) {
            out.push_back(&*it);
        }
    }
}

std::vector<std::string> AnimationClip::MissingPaths(const GameObject& root) const {
    std::vector<std::string> missing;
    for (const auto& binding : bindings_) {
        // An empty path means the root itself and cannot be missing. Several curves often share a
        // path, hence the search for duplicates.
        if (!binding.path.empty() && root.Find(binding.path) == nullptr &&
            std::find(missing.begin(), missing.end(), binding.path) == missing.end()) {
            missing.push_back(binding.path);
        }
    }
    return missing;
}

std::string FieldBinder<std::shared_ptr<const AnimationClip>>::TypeName() {
    return std::string(AssetLoader<AnimationClip>::KIND) + " (resource path)";
}

bool FieldBinder<std::shared_ptr<const AnimationClip>>::BindNow(
    std::shared_ptr<const AnimationClip>& out, const FieldSource& source, LoadContext& context) {
    // The result is true even when the clip fails to load; the failure shows as a null `out` and,
    // for a path that was given, in the context's report.
    Bind(out, source, context);
    return true;
}

void FieldBinder<std::shared_ptr<const AnimationClip>>::Bind(
    std::shared_ptr<const AnimationClip>& out, const FieldSource& source, LoadContext& context) {
    const std::string_view path = ValueText::Trim(source.text);
    // Cleared first, so that an empty path, a parse error or a missing file leaves no earlier clip
    // in the field.
    out.reset();
    if (path.empty()) {
        return;
    }
    try {
        out = AnimationClip::Load(std::string(path));
    } catch (const LoadError& error) {
        context.Error(source,
                      "animation clip '" + std::string(path) + "' does not load: " + error.what());
        return;
    }
    if (!out) {
        ReportMissingAsset(source, context, AssetLoader<AnimationClip>::KIND);
        return;
    }
    DeferClipPathCheck(out, source, context);
}

std::string FieldBinder<std::shared_ptr<const AnimationClip>>::Format(
    const std::shared_ptr<const AnimationClip>& value) {
    return value ? value->path() : std::string("none");
}

void DeferClipPathCheck(const std::shared_ptr<const AnimationClip>& clip, const FieldSource& source,
                        LoadContext& context) {
    if (source.object == nullptr) {
        return;
    }
    // The deferred check outlives this call, so it copies the line and chain, shares ownership of
    // the clip and holds the object by a handle that is tested again before use. The context is
    // captured by reference and must still exist when the check runs.
    const Ref<GameObject> owner(source.object);
    const int line = source.line;
    const std::string chain = source.chain;
    context.Defer([&context, clip, owner, line, chain] {
        // Asked only now, so it goes by the clips the object's Animation and Animator components
        // hold when the check runs.
        if (!owner || !PlaysOn(*owner, clip.get())) {
            return;
        }
        for (const auto& path : clip->MissingPaths(*owner)) {
            FieldSource where;
            where.line = line;
            where.chain = chain;
            where.object = owner.Get();
            context.Warning(where, "animation clip '" + clip->path() + "' animates '" + path +
                                       "', which is not below this object");
        }
    });
}

}  // namespace tarnwick::engine
