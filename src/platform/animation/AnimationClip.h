#pragma once

// A keyframed animation of an object and its children, loaded from data/animations/<Name>.xml by
// the resource path "animations/<Name>" (AnimationClipReader.h reads the file and describes its
// format). Clips are cached by path; Resources::UnloadUnusedAssets frees the ones nothing else
// holds. Sampling evaluates every curve at a time and sets the values on the objects the curves'
// paths name; events call the methods they name on the animated object's components.

#include "platform/scene/FieldBinder.h"
#include "platform/scene/MethodArgument.h"

#include <memory>
#include <string>
#include <vector>

namespace tarnwick::engine {

class GameObject;

enum class WrapMode { Once, Loop };

enum class CurveInterpolation { Linear, EaseIn, EaseOut, EaseInOut, Step };

enum class AnimatedProperty {
    PositionX,
    PositionY,
    PositionZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    RotationX,
    RotationY,
    RotationZ,
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    Active,
};

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
};

// A value over time through its keys.
struct AnimationCurve {
    std::vector<Keyframe> keys;
    CurveInterpolation interpolation = CurveInterpolation::Linear;

    // The value at `time`: the first key's before it, the last key's after it, 0 without keys.
    float Evaluate(float time) const;
};

// One animated property of the object at `path` below the animated root.
struct AnimationBinding {
    std::string path;
    AnimatedProperty property = AnimatedProperty::PositionX;
    AnimationCurve curve;
};

struct AnimationEvent {
    float time = 0.0f;
    std::string method;
    MethodArgument argument;
};

// One sampled property value, ready to be applied or blended with another.
struct AnimatedValue {
    GameObject* target = nullptr;
    AnimatedProperty property = AnimatedProperty::PositionX;
    float value = 0.0f;
};

class AnimationClip {
public:
    // A clip of these curves and events; the events are kept in increasing time.
    AnimationClip(std::string name, float length, WrapMode wrapMode,
                  std::vector<AnimationBinding> bindings, std::vector<AnimationEvent> events);

    // The clip at a resource path ("animations/CardEnter"), cached; nullptr when there is no such
    // file; LoadError when it does not parse.
    static std::shared_ptr<const AnimationClip> Load(const std::string& path);
    // Frees cached clips nothing else holds; the number freed.
    static int UnloadUnused();
    static void Clear();

    const std::string& name() const { return name_; }
    // The resource path it was loaded from (empty for a parsed clip).
    const std::string& path() const { return path_; }
    float length() const { return length_; }
    WrapMode wrapMode() const { return wrapMode_; }
    const std::vector<AnimationBinding>& bindings() const { return bindings_; }
    // In increasing time.
    const std::vector<AnimationEvent>& events() const { return events_; }

    // Applies every curve at `time` to `root` and the children its curves name.
    void SampleAt(GameObject& root, float time) const;
    // Appends the value of every curve whose object exists at `time`, without applying them.
    void Evaluate(GameObject& root, float time, std::vector<AnimatedValue>& out) const;

    // Sets sampled values on their objects.
    static void Apply(const std::vector<AnimatedValue>& values);
    // The current value of a property on an object (1 for a colour channel without a Graphic).
    static float Read(const GameObject& target, AnimatedProperty property);
    // Calls the event's method on every component of `root` that registers it; logs a warning
    // when none does.
    static void Fire(GameObject& root, const AnimationEvent& event);

    // Appends, in increasing time, the events in (from, to], or [from, to] with `includeFrom`.
    void EventsForward(float from, float to, bool includeFrom,
                       std::vector<const AnimationEvent*>& out) const;
    // Appends, in decreasing time, the events in [to, from), or [to, from] with `includeFrom`.
    void EventsBackward(float from, float to, bool includeFrom,
                        std::vector<const AnimationEvent*>& out) const;
    // The curve paths that name no object below `root`, each once.
    std::vector<std::string> MissingPaths(const GameObject& root) const;

private:
    std::string name_;
    std::string path_;
    float length_ = 0.0f;
    WrapMode wrapMode_ = WrapMode::Once;
    std::vector<AnimationBinding> bindings_;
    std::vector<AnimationEvent> events_;
};

template <>
struct AssetLoader<AnimationClip> {
    static constexpr const char* KIND = "animation clip";
    static std::shared_ptr<const AnimationClip> Load(const std::string& path) {
        return AnimationClip::Load(path);
    }
    static std::string PathOf(const AnimationClip& clip) { return clip.path(); }
};

// A clip field: a clip that does not parse is an error of the file naming it, and curve paths
// that name no object below the component's object are warnings when an Animation or Animator
// there plays the clip.
template <>
struct FieldBinder<std::shared_ptr<const AnimationClip>> {
    static std::string TypeName();
    static bool BindNow(std::shared_ptr<const AnimationClip>& out, const FieldSource& source,
                        LoadContext& context);
    static void Bind(std::shared_ptr<const AnimationClip>& out, const FieldSource& source,
                     LoadContext& context);
    static std::string Format(const std::shared_ptr<const AnimationClip>& value);
};

// Defers the check that every curve path of `clip` names an object below the source's object,
// made when an Animation or Animator of that object plays the clip.
void DeferClipPathCheck(const std::shared_ptr<const AnimationClip>& clip, const FieldSource& source,
                        LoadContext& context);

}  // namespace tarnwick::engine
