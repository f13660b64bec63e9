/*
 * Loads animation clips from XML, samples them onto objects and calls the methods their events
 * name. Load goes through a shared cache to Parse, which hands elements to ParseCurve and
 * ParseEvent and gathers problems in one reader before failing. Playback is split in two: Evaluate
 * lists target, property and value without touching the scene, so a caller can blend the list
 * before Apply writes it. The event queries rely on the time order that Parse sets up. The field
 * binder at the end loads clips for component fields and puts off the check of their paths until
 * later in the load.
 */
#include "platform/animation/AnimationClip.h"

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationXml.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/resources/XmlAssetCache.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <utility>

namespace tarnwick::engine {
namespace {

// Created on first use, so no other file's static initialisation can reach it too early. The two
// functions it is given lead back to this same cache.
XmlAssetCache<AnimationClip>& Cache() {
    static XmlAssetCache<AnimationClip> cache(&AnimationClip::UnloadUnused, &AnimationClip::Clear);
    return cache;
}

// The order of `properties` is the order of the numbers ParseKeyValue returns. That function tells
// the kinds apart by the size of the list and its first entry, so a new name with several parts
// has to fit one of its cases.
struct PropertyName {
    std::string_view name;
    std::vector<AnimatedProperty> properties;
};

// What a curve's `property` attribute may say, and the properties each key value sets.
const std::vector<PropertyName>& PropertyNames() {
    using P = AnimatedProperty;
    // A short name and a part name may set the same property, as "alpha" and "color.a" do. If a
    // clip has curves for both on one object, the later binding wins in Apply.
    static const std::vector<PropertyName> names = {
        {"position", {P::PositionX, P::PositionY, P::PositionZ}},
        {"position.x", {P::PositionX}},
        {"position.y", {P::PositionY}},
        {"position.z", {P::PositionZ}},
        {"scale", {P::ScaleX, P::ScaleY, P::ScaleZ}},
        {"scale.x", {P::ScaleX}},
        {"scale.y", {P::ScaleY}},
        {"scale.z", {P::ScaleZ}},
        {"rotation", {P::RotationX, P::RotationY, P::RotationZ}},
        {"rotation.x", {P::RotationX}},
        {"rotation.y", {P::RotationY}},
        {"rotation.z", {P::RotationZ}},
        {"color", {P::ColorR, P::ColorG, P::ColorB, P::ColorA}},
        {"color.r", {P::ColorR}},
        {"color.g", {P::ColorG}},
        {"color.b", {P::ColorB}},
        {"color.a", {P::ColorA}},
        {"alpha", {P::ColorA}},
        {"active", {P::Active}},
    };
    return names;
}

std::optional<CurveInterpolation> ParseInterpolation(std::string_view text) {
    static const std::array<std::pair<std::string_view, CurveInterpolation>, 5> names = {{
        {"Linear", CurveInterpolation::Linear},
        {"EaseIn", CurveInterpolation::EaseIn},
        {"EaseOut", CurveInterpolation::EaseOut},
        {"EaseInOut", CurveInterpolation::EaseInOut},
        {"Step", CurveInterpolation::Step},
    }};
    return animation_xml::FindByName(names, text);
}

// A path of child names, each non-empty, never "." or "..".
bool IsValidPath(std::string_view path) {
    // An empty path stands for the object the clip plays on.
    if (path.empty()) {
        return true;
    }
    // Running while `start` equals the size lets a trailing slash be seen: for "a/" the second
    // round takes an empty part at 2 and rejects the path. For "a/b" the second part ends at 3,
    // `start` becomes 4 and the loop ends.
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// The values one key sets for a property name with `count` components.
std::optional<std::vector<float>> ParseKeyValue(std::string_view text,
                                                const std::vector<AnimatedProperty>& properties) {
    const AnimatedProperty first = properties.front();
    if (properties.size() == 1) {
        // Text that is not a boolean falls through to the number case, so an active key can be
        // "true" or a number. True becomes 1, and Apply treats 0.5 and above as active.
        if (first == AnimatedProperty::Active) {
            if (const auto flag = ValueText::ParseBool(text)) {
                return std::vector<float>{*flag ? 1.0f : 0.0f};
            }
        }
        if (const auto value = ValueText::ParseFloat(text)) {
            return std::vector<float>{*value};
        }
        return std::nullopt;
    }
    // Lists with several parts are either the four colour channels, known by their first entry, or
    // a vector of three.
    if (first == AnimatedProperty::ColorR) {
        if (const auto color = ValueText::ParseColor(text)) {
            return std::vector<float>{color->r, color->g, color->b, color->a};
        }
        return std::nullopt;
    }
    if (const auto vector = ValueText::ParseVector3(text)) {
        return std::vector<float>{vector->x, vector->y, vector->z};
    }
    return std::nullopt;
}

// Follows the same cases as ParseKeyValue, so that the message names what was really accepted;
// change the two together.
const char* ExpectedValue(const std::vector<AnimatedProperty>& properties) {
    if (properties.size() == 1) {
        return properties.front() == AnimatedProperty::Active ? "a number or true/false"
                                                              : "a number";
    }
    return properties.front() == AnimatedProperty::ColorR ? "a colour" : "x,y,z";
}

// Turns one element into one binding per component, so "position" yields three curves that share
// path and interpolation. Apart from an unknown property, which leaves no curve to fill, a problem
// is noted and parsing goes on, so one load can report several mistakes.
void ParseCurve(const pugi::xml_node& node, animation_xml::Reader& reader,
                std::vector<AnimationBinding>& bindings) {
    reader.CheckAttributes(node, {"path", "property", "interpolation"});
    const std::string path = node.attribute("path").as_string();
    if (!IsValidPath(path)) {
        reader.Problem(node,
                       "bad path '" + path + "': child names separated by '/', never going up");
    }
    const std::string_view propertyText = node.attribute("property").as_string();
    const auto& names = PropertyNames();
    const auto found = std::find_if(names.begin(), names.end(), [&](const PropertyName& name) {
        return name.name == propertyText;
    });
    if (found == names.end()) {
        reader.Problem(node, propertyText.empty()
                                 ? std::string("a <curve> needs a property")
                                 : "unknown property '" + std::string(propertyText) + "'");
        return;
    }
    CurveInterpolation interpolation = CurveInterpolation::Linear;
    if (const pugi::xml_attribute attribute = node.attribute("interpolation")) {
        const auto parsed = ParseInterpolation(attribute.value());
        if (!parsed) {
            reader.Problem(node, "unknown interpolation '" + std::string(attribute.value()) +
                                     "' (Linear, EaseIn, EaseOut, EaseInOut or Step)");
        }
        // Linear stands in for an unknown name just to let parsing continue; the noted problem
        // still fails the clip.
        interpolation = parsed.value_or(CurveInterpolation::Linear);
    }
    std::vector<AnimationBinding> curves(found->properties.size());
    for (std::size_t i = 0; i < curves.size(); ++i) {
        curves[i].path = path;
        curves[i].property = found->properties[i];
        curves[i].curve.interpolation = interpolation;
    }
    float lastTime = -1.0f;
    for (const pugi::xml_node& key : node.children()) {
        if (key.type() != pugi::node_element) {
            continue;
        }
        if (std::string_view(key.name()) != "key") {
            reader.Problem(key,
                           "expected <key> in a <curve>, found <" + std::string(key.name()) + ">");
            continue;
        }
        reader.CheckAttributes(key, {"time", "value"});
        const auto time = reader.Float(key, "time", 0.0f);
        if (!key.attribute("time")) {
            reader.Problem(key, "a <key> needs a time");
        }
        const auto values = ParseKeyValue(key.attribute("value").as_string(), found->properties);
        if (!values) {
            reader.Problem(key, "'" + std::string(key.attribute("value").as_string()) +
                                    "' is not " + ExpectedValue(found->properties) + " for " +
                                    std::string(propertyText));
        }
        // A key counts when both parts were read, which keeps the component curves at equal
        // length.
        if (!time || !values) {
            continue;
        }
        // Equal times are accepted and make a jump: with keys 0:0, 1:0, 1:5 and 2:5 the curve is 0
        // until just before 1 and 5 from 1 on. Falling times would break the binary search in
        // AnimationCurve::Evaluate.
        if (*time < lastTime) {
            reader.Problem(key, "keys must be in increasing time");
        }
        lastTime = *time;
        for (std::size_t i = 0; i < curves.size(); ++i) {
            curves[i].curve.keys.push_back({*time, (*values)[i]});
        }
    }
    // Keys are added to all component curves together, so the first one speaks for the rest.
    if (curves.front().curve.keys.empty()) {
        reader.Problem(node, "a <curve> needs at least one <key>");
    }
    for (auto& curve : curves) {
        bindings.push_back(std::move(curve));
    }
}

// The event is added even when something in it is wrong, since the problems noted on the reader
// make Parse throw before the clip is handed out.
void ParseEvent(const pugi::xml_node& node, animation_xml::Reader& reader,
                std::vector<AnimationEvent>& events) {
    reader.CheckAttributes(node, {"time", "method", "int", "float", "string"});
    AnimationEvent event;
    if (!node.attribute("time")) {
        reader.Problem(node, "an <event> needs a time");
    }
    event.time = reader.Float(node, "time", 0.0f).value_or(0.0f);
    event.method = node.attribute("method").as_string();
    if (event.method.empty()) {
        reader.Problem(node, "an <event> needs a method");
    }
    // Counts the argument attributes present, because a later one overwrites `argument` and the
    // clash would otherwise go unnoticed.
    int arguments = 0;
    if (const pugi::xml_attribute attribute = node.attribute("int")) {
        ++arguments;
        const auto value = ValueText::ParseInt(attribute.value());
        if (!value) {
            reader.Problem(node, "'" + std::string(attribute.value()) + "' is not an int");
        }
        event.argument = value.value_or(0);
    }
    if (node.attribute("float")) {
        ++arguments;
        event.argument = reader.Float(node, "float").value_or(0.0f);
    }
    if (const pugi::xml_attribute attribute = node.attribute("string")) {
        ++arguments;
        event.argument = std::string(attribute.value());
    }
    if (arguments > 1) {
        reader.Problem(node, "an <event> takes at most one of int, float and string");
    }
    events.push_back(std::move(event));
}

// Maps the fraction `u` between two keys, 0..1, to the share of the way travelled. At 0.5, EaseIn
// gives 0.25, EaseOut 0.75 and EaseInOut 0.5; at 0.25, EaseInOut gives 0.15625. Step stays at the
// earlier key.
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
    // Indexed by the AnimatedProperty value: three slots each for position, scale and rotation,
    // four for colour and one for active. A new property needs a larger array.
    std::array<std::optional<float>, 14> values;

    // Scans `count` slots from `first`, so the parts of a group have to follow one another in the
    // enum.
    bool Any(AnimatedProperty first, int count) const {
        for (int i = 0; i < count; ++i) {
            if (values[static_cast<std::size_t>(first) + static_cast<std::size_t>(i)]) {
                return true;
            }
        }
        return false;
    }
    // Falls back to `current`, so a curve on x alone leaves y and z as they are.
    float Get(AnimatedProperty property, float current) const {
        return values[static_cast<std::size_t>(property)].value_or(current);
    }
};

bool ArgumentFits(MethodParameter parameter, const MethodArgument& argument) {
    switch (parameter) {
        // A method without a parameter accepts an event with any argument; ConvertArgument then
        // drops it.
        case MethodParameter::None:
            return true;
        case MethodParameter::Int:
            return std::holds_alternative<std::int32_t>(argument);
        // An int is accepted for a float method, but a float is not accepted for an int method, as
        // it could lose its fraction.
        case MethodParameter::Float:
            return std::holds_alternative<float>(argument) ||
                   std::holds_alternative<std::int32_t>(argument);
        case MethodParameter::String:
            return std::holds_alternative<std::string>(argument);
    }
    return false;
}

// The argument as the method takes it: an int event argument also calls a float method.
// Whether an Animation or Animator on `object` plays `clip` on that object, so that the clip's
// paths are relative to it (a clip field elsewhere may name a clip for another object).
bool PlaysOn(const GameObject& object, const AnimationClip* clip) {
    // Clips are compared by identity, not by name or path, so another clip with the same name does
    // not count.
    for (const Animation* animation : object.GetComponents<Animation>()) {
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

// Expects a pair that ArgumentFits has accepted; with a float method, int 3 becomes 3.0 and other
// fitting arguments pass through unchanged.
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

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0.0f;
    }
    // Outside its keys the curve holds the first or last value; it does not extrapolate.
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // The two checks above leave `time` strictly between the first and last key, so `next` is
    // neither the beginning nor the end and `next - 1` exists. As `next` is the first key later
    // than `time`, the two times differ and the division below cannot be by zero.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& to = *next;
    const Keyframe& from = *(next - 1);
    if (interpolation == CurveInterpolation::Step) {
        return from.value;
    }
    // With keys 1:10 and 3:20, time 1.5 gives u = 0.25: Linear yields 12.5 and EaseIn, with
    // 0.0625, yields 10.625.
    const float u = (time - from.time) / (to.time - from.time);
    return from.value + (to.value - from.value) * Ease(interpolation, u);
}

// The resource path is stored here, while the clip can still be changed, because Format writes it
// back as the field's value. Parse by itself does not set it.
std::shared_ptr<const AnimationClip> AnimationClip::Load(const std::string& path) {
    return Cache().Load(path, [&path](std::string_view xml, const std::string& file) {
        auto clip = Parse(xml, file);
        clip->path_ = path;
        return clip;
    });
}

// Reads the whole document before failing, so the error covers the problems found in all its
// elements. An element that is neither a curve nor an event is itself a problem.
std::shared_ptr<AnimationClip> AnimationClip::Parse(std::string_view xml, const std::string& file) {
    animation_xml::Reader reader(file, xml);
    pugi::xml_document document;
    const pugi::xml_node root = reader.Open(document, xml, "animation");
    reader.CheckAttributes(root, {"name", "length", "wrap"});
    auto clip = std::make_shared<AnimationClip>();
    clip->name_ = root.attribute("name").as_string();
    // A clip without a name takes the file's stem, so it can still be played by name.
    if (clip->name_.empty()) {
        clip->name_ = animation_xml::StemOf(file);
    }
    if (const pugi::xml_attribute wrap = root.attribute("wrap")) {
        const std::string_view text = wrap.value();
        if (text == "Loop") {
            clip->wrapMode_ = WrapMode::Loop;
        } else if (text != "Once") {
            reader.Problem(root, "unknown wrap '" + std::string(text) + "' (Once or Loop)");
        }
    }
    for (const pugi::xml_node& child : root.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        const std::string_view kind = child.name();
        if (kind == "curve") {
            ParseCurve(child, reader, clip->bindings_);
        } else if (kind == "event") {
            ParseEvent(child, reader, clip->events_);
        } else {
            reader.Problem(child, "expected <curve> or <event>, found <" + std::string(kind) + ">");
        }
    }
    // The stable sort keeps events with equal times in document order, which is then their firing
    // order when playing forward.
    std::stable_sort(
        clip->events_.begin(), clip->events_.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    // Finds the default length, the latest key or event: with a last key at 1.5 and an event at 2
    // it is 2. Keys are in order, so the last one of each curve is enough.
    float lastTime = 0.0f;
    for (const auto& binding : clip->bindings_) {
        if (!binding.curve.keys.empty()) {
            lastTime = std::max(lastTime, binding.curve.keys.back().time);
        }
    }
    for (const auto& event : clip->events_) {
        lastTime = std::max(lastTime, event.time);
    }
    clip->length_ = reader.Float(root, "length", 0.0f).value_or(lastTime);
    // The list is sorted, so its last event decides. Playback stops or wraps at the length and
    // would never cross a later event. Keys beyond the length are accepted, and playback does not
    // reach them.
    if (!clip->events_.empty() && clip->events_.back().time > clip->length_) {
        reader.Problem(root,
                       "an event lies after the clip's length " + ValueText::Format(clip->length_));
    }
    reader.ThrowIfProblems();
    return clip;
}

int AnimationClip::UnloadUnused() {
    return Cache().UnloadUnused();
}

void AnimationClip::Clear() {
    Cache().Clear();
}

// Sets the pose for one moment without firing events. `time` is not limited to the clip's length,
// but the curves hold their end values.
void AnimationClip::SampleAt(GameObject& root, float time) const {
    std::vector<AnimatedValue> values;
    Evaluate(root, time, values);
    Apply(values);
}

// Appends to `out` without clearing it, so a caller that reuses the list empties it first.
// Bindings whose object is not found are left out, and MissingPaths is the way to learn of them.
void AnimationClip::Evaluate(GameObject& root, float time, std::vector<AnimatedValue>& out) const {
    const std::string* lastPath = nullptr;
    GameObject* target = nullptr;
    for (const auto& binding : bindings_) {
        // Looks an object up once for a run of bindings with the same path, such as the three
        // curves of "position". A failed lookup is remembered in the same way.
        if (lastPath == nullptr || *lastPath != binding.path) {
            target = binding.path.empty() ? &root : root.Find(binding.path);
            lastPath = &binding.path;
        }
        if (target != nullptr) {
            out.push_back({target, binding.property, binding.curve.Evaluate(time)});
        }
    }
}

// Gathers the values per object first, so that x, y and z become one write to the transform
// instead of three. Where a property occurs twice for an object, the later value wins.
void AnimationClip::Apply(const std::vector<AnimatedValue>& values) {
    using P = AnimatedProperty;
    std::vector<TargetValues> targets;
    for (const auto& value : values) {
        auto it = std::find_if(targets.begin(), targets.end(),
                               [&](const TargetValues& t) { return t.target == value.target; });
        if (it == targets.end()) {
            targets.push_back({value.target, {}});
            // Adding may move the vector's storage, so the iterator is taken afresh.
            it = targets.end() - 1;
        }
        it->values[static_cast<std::size_t>(value.property)] = value.value;
    }
    for (const auto& entry : targets) {
        Transform& transform = entry.target->transform();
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
            // Reads the present angles so that those without a curve are written back as they
            // were.
            const Vector3 e = transform.localEulerAngles();
            transform.SetLocalEulerAngles({entry.Get(P::RotationX, e.x),
                                           entry.Get(P::RotationY, e.y),
                                           entry.Get(P::RotationZ, e.z)});
        }
        if (entry.Any(P::ColorR, 4)) {
            // Colour values for an object without a Graphic are dropped.
            if (Graphic* graphic = entry.target->GetComponent<Graphic>(); graphic != nullptr) {
                const Color c = graphic->color();
                const Color next{entry.Get(P::ColorR, c.r), entry.Get(P::ColorG, c.g),
                                 entry.Get(P::ColorB, c.b), entry.Get(P::ColorA, c.a)};
                // Setting a colour that has not changed is skipped, so a held colour does not
                // touch the graphic at each sample.
                if (!(next == c)) {
                    graphic->SetColor(next);
                }
            }
        }
        // Comes last for the object, so one that is being switched on already has its new position
        // and colour. SetActive is called just on a change.
        if (const auto active = entry.values[static_cast<std::size_t>(P::Active)]) {
            const bool wanted = *active >= 0.5f;
            if (entry.target->activeSelf() != wanted) {
                entry.target->SetActive(wanted);
            }
        }
    }
}

// The counterpart of Apply: gives the present value in the same form as a sampled one, so that
// Animation::Sample can blend the two. Active reads as 1 or 0.
float AnimationClip::Read(const GameObject& target, AnimatedProperty property) {
    using P = AnimatedProperty;
    const Transform& transform = target.transform();
    const Graphic* graphic = target.GetComponent<Graphic>();
    // Without a Graphic white stands in, which does no harm as Apply drops colours for such an
    // object.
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
    // Takes handles to the components before calling anything, because a called method may add or
    // destroy components while this loop runs. A destroyed one gives null and is passed over; one
    // added meanwhile is not called.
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
        // Counted before the argument is checked, so a method that exists but cannot take the
        // argument gets the warning about the argument and not also the one about a missing
        // method. The loop does not stop at the first match: all components with the method are
        // called.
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

// Takes events after `from` up to and including `to`. Steps 0 to 1 and 1 to 2 thus report an event
// at 1 once, in the first step. `includeFrom` is for the start of a pass, where no earlier step
// has covered `from`. The pointers lead into this clip and need it kept alive.
void AnimationClip::EventsForward(float from, float to, bool includeFrom,
                                  std::vector<const AnimationEvent*>& out) const {
    for (const auto& event : events_) {
        if ((includeFrom ? event.time >= from : event.time > from) && event.time <= to) {
            out.push_back(&event);
        }
    }
}

// Here `from` is the later time: going from 2 to 1 takes events below 2 down to and including 1.
// Walking the list from its end gives them in the order the playhead meets them, with equal times
// in reverse document order.
void AnimationClip::EventsBackward(float from, float to, bool includeFrom,
                                   std::vector<const AnimationEvent*>& out) const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
        if ((includeFrom ? it->time <= from : it->time < from) && it->time >= to) {
            out.push_back(&*it);
        }
    }
}

// Lists a path once however many bindings use it, in the order of the bindings. The empty path is
// the root itself and cannot be missing.
std::vector<std::string> AnimationClip::MissingPaths(const GameObject& root) const {
    std::vector<std::string> missing;
    for (const auto& binding : bindings_) {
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
    // Returns true even when the clip fails to load, since Bind has then reported the failure to
    // the context and left `out` null.
    Bind(out, source, context);
    return true;
}

void FieldBinder<std::shared_ptr<const AnimationClip>>::Bind(
    std::shared_ptr<const AnimationClip>& out, const FieldSource& source, LoadContext& context) {
    const std::string_view path = ValueText::Trim(source.text);
    // Cleared first, so a failed or empty field ends as null and does not keep an earlier clip.
    out.reset();
    if (path.empty()) {
        return;
    }
    // A clip that exists but has problems arrives as an exception, while a null result is reported
    // as a missing asset. Either way the load goes on with the field null.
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
    // A clip that did not come through Load carries no resource path of its own to show here.
    return value ? value->path() : std::string("none");
}

void DeferClipPathCheck(const std::shared_ptr<const AnimationClip>& clip, const FieldSource& source,
                        LoadContext& context) {
    if (source.object == nullptr) {
        return;
    }
    // Copies what the later call needs, as `source` may be gone by then, and holds the object
    // through a Ref because it may have been destroyed meanwhile. `context` is captured by
    // reference and has to outlive the deferred call.
    const Ref<GameObject> owner(source.object);
    const int line = source.line;
    const std::string chain = source.chain;
    // Waits because the answer depends on the object's children and on the clip and controller
    // fields of its components, which may not be filled in while this one field is being bound.
    context.Defer([&context, clip, owner, line, chain] {
        // A clip that merely sits in a field of this object, and is not played here, may have
        // paths meant for another object, so it draws no warning.
        if (!owner || !PlaysOn(*owner, clip.get())) {
            return;
        }
        for (const auto& path : clip->MissingPaths(*owner)) {
            // Rebuilds a source from the saved parts so that the warning points at the field that
            // named the clip.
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
