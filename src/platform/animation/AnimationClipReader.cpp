/*
 * Turns the XML text of an animation clip into an AnimationClip in one pass over the root's
 * children. A curve fans out into one binding per component it drives, an event becomes one entry,
 * and the default length is worked out from both lists afterwards. The helpers share one Reader
 * that gathers problems while parsing carries on with fallback values, so an author sees many
 * mistakes at once. ThrowIfProblems has to run before the clip is built, which keeps those
 * fallbacks from reaching a caller. Malformed XML or a wrong root throws at once, since there is
 * nothing to go on with.
 */
#include "platform/animation/AnimationClipReader.h"

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationXml.h"
#include "platform/scene/ValueText.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace tarnwick::engine {
namespace {

// The order of `properties` is the order of the components in a key's value text: ParseCurve pairs
// the i-th parsed number with the i-th property.
struct PropertyName {
    std::string_view name;
    std::vector<AnimatedProperty> properties;
};

// What a curve's `property` attribute may say, and the properties each key value sets.
const std::vector<PropertyName>& PropertyNames() {
    using P = AnimatedProperty;
    // ParseKeyValue and ExpectedValue choose a format from a row's size and first property alone.
    // A row with several properties must therefore be r,g,b,a starting with ColorR, or exactly
    // three read as x,y,z; any other shape needs a new branch in both.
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

// Matching is exact, so "linear" gives nothing and the caller reports it.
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
    // The empty path has to be accepted before the loop, which would see it as one empty part and
    // refuse it.
    if (path.empty()) {
        return true;
    }
    std::size_t start = 0;
    // With `<=` a trailing slash still yields a last, empty part. "Frame/" has size 6: the first
    // part is "Frame", start becomes 6, and the empty part there is refused. "Frame/Glow" has size
    // 10 and ends with start at 11.
    while (start <= path.size()) {
        // The last part has no slash after it; min turns the npos from find into the end of the
        // text.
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
    // Needs a non-empty list, which every row of PropertyNames gives.
    const AnimatedProperty first = properties.front();
    if (properties.size() == 1) {
        // Words are tried first and become 1 or 0; text that is no bool falls through to the
        // number below, so "0.5" is kept as 0.5.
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

// Follows the same branches as ParseKeyValue, so that the message names the format that was really
// tried; change the two together.
const char* ExpectedValue(const std::vector<AnimatedProperty>& properties) {
    if (properties.size() == 1) {
        return properties.front() == AnimatedProperty::Active ? "a number or true/false"
                                                              : "a number";
    }
    return properties.front() == AnimatedProperty::ColorR ? "a colour" : "x,y,z";
}

// Appends one binding per component, all with the same path, interpolation and key times. Most
// problems are only recorded, and the rest of the curve is still checked.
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
    // Without a known property the number and format of the values are unknown, so the keys can't
    // be checked and the curve is dropped here.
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
        // Linear stands in for an unknown name only to let parsing go on; the recorded problem
        // already rules out a clip.
        interpolation = parsed.value_or(CurveInterpolation::Linear);
    }
    std::vector<AnimationBinding> curves(found->properties.size());
    for (std::size_t i = 0; i < curves.size(); ++i) {
        curves[i].path = path;
        curves[i].property = found->properties[i];
        curves[i].curve.interpolation = interpolation;
    }
    // Key times below 0 are refused by the minimum passed to Float, so -1 lies before whatever the
    // first key says.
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
        // Float returns nothing both for a missing and for a bad time but reports only the bad
        // one, so a missing one is reported here.
        if (!key.attribute("time")) {
            reader.Problem(key, "a <key> needs a time");
        }
        const auto values = ParseKeyValue(key.attribute("value").as_string(), found->properties);
        if (!values) {
            reader.Problem(key, "'" + std::string(key.attribute("value").as_string()) +
                                    "' is not " + ExpectedValue(found->properties) + " for " +
                                    std::string(propertyText));
        }
        // A key is added to all component curves or to none, which keeps their key lists the same
        // length. A skipped key leaves lastTime alone.
        if (!time || !values) {
            continue;
        }
        // Equal times pass: 0.4 after 0.4 is accepted, 0.3 after 0.4 is reported.
        if (*time < lastTime) {
            reader.Problem(key, "keys must be in increasing time");
        }
        lastTime = *time;
        // For scale, a key at 0.4 with "1,1,0.5" adds (0.4, 1) to x, (0.4, 1) to y and (0.4, 0.5)
        // to z.
        for (std::size_t i = 0; i < curves.size(); ++i) {
            curves[i].curve.keys.push_back({*time, (*values)[i]});
        }
    }
    // The curves get their keys together, so the first one speaks for the rest.
    if (curves.front().curve.keys.empty()) {
        reader.Problem(node, "a <curve> needs at least one <key>");
    }
    for (auto& curve : curves) {
        bindings.push_back(std::move(curve));
    }
}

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
    // Counted rather than stopped at the first, so that each argument's text is checked too. With
    // several, the last one read overwrites the others, but the problem below keeps such an event
    // out of a clip.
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

}  // namespace

std::shared_ptr<AnimationClip> ReadAnimationClip(std::string_view xml, const std::string& file) {
    animation_xml::Reader reader(file, xml);
    pugi::xml_document document;
    // The nodes are only handles into `document`, so it must live as long as root and its children
    // are used.
    const pugi::xml_node root = reader.Open(document, xml, "animation");
    reader.CheckAttributes(root, {"name", "length", "wrap"});
    std::string name = root.attribute("name").as_string();
    if (name.empty()) {
        name = animation_xml::StemOf(file);
    }
    WrapMode wrapMode = WrapMode::Once;
    if (const pugi::xml_attribute wrap = root.attribute("wrap")) {
        const std::string_view text = wrap.value();
        if (text == "Loop") {
            wrapMode = WrapMode::Loop;
        } else if (text != "Once") {
            reader.Problem(root, "unknown wrap '" + std::string(text) + "' (Once or Loop)");
        }
    }
    std::vector<AnimationBinding> bindings;
    std::vector<AnimationEvent> events;
    for (const pugi::xml_node& child : root.children()) {
        // Stray text between elements is a child node too and is passed over without a problem.
        if (child.type() != pugi::node_element) {
            continue;
        }
        const std::string_view kind = child.name();
        if (kind == "curve") {
            ParseCurve(child, reader, bindings);
        } else if (kind == "event") {
            ParseEvent(child, reader, events);
        } else {
            reader.Problem(child, "expected <curve> or <event>, found <" + std::string(kind) + ">");
        }
    }
    float lastKeyTime = 0.0f;
    for (const auto& binding : bindings) {
        // back() on an empty list is undefined, and a curve whose keys were all refused is still
        // in the list.
        if (!binding.curve.keys.empty()) {
            lastKeyTime = std::max(lastKeyTime, binding.curve.keys.back().time);
        }
    }
    float lastEventTime = 0.0f;
    for (const auto& event : events) {
        // Events may stand in any order in the file, so the latest is searched for instead of
        // taken from the end.
        lastEventTime = std::max(lastEventTime, event.time);
    }
    // With keys ending at 0.4, an event at 0.5 and no `length`, the clip lasts 0.5.
    const float length =
        reader.Float(root, "length", 0.0f).value_or(std::max(lastKeyTime, lastEventTime));
    // Animator::Advance cuts its event ranges off at the clip's length, so a later event would not
    // be reached. A derived length is never below the last event; this concerns a `length` given
    // in the file.
    if (!events.empty() && lastEventTime > length) {
        reader.Problem(root, "an event lies after the clip's length " + ValueText::Format(length));
    }
    reader.ThrowIfProblems();
    return std::make_shared<AnimationClip>(std::move(name), length, wrapMode, std::move(bindings),
                                           std::move(events));
}

}  // namespace tarnwick::engine
