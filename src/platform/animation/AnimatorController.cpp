/*
 * Turns animator XML into a controller whose transitions and conditions refer to states and
 * parameters by index, and shares the result through a cache keyed by resource path. Load hands
 * the cache a function that calls Parse; Parse fills in the parameters and states first and
 * resolves the transitions afterwards, since those need the finished index lists. Problems met on
 * the way are gathered in one reader and raised together at the end, so a bad element does not
 * hide the ones after it. The field binder goes through Load too and turns its failures into
 * errors on the field that named the controller.
 */
#include "platform/animation/AnimatorController.h"

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationXml.h"
#include "platform/resources/Resources.h"
#include "platform/resources/XmlAssetCache.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <utility>

namespace tarnwick::engine {
namespace {

// Built on first use, so it does not depend on the order in which static objects start. It is
// given the class's own UnloadUnused, which lets go of clips as well as controllers.
XmlAssetCache<AnimatorController>& Cache() {
    static XmlAssetCache<AnimatorController> cache(&AnimatorController::UnloadUnused,
                                                   &AnimatorController::Clear);
    return cache;
}

std::optional<AnimatorParameterType> ParseParameterType(std::string_view text) {
    // The written size has to follow the list: a larger one would add entries with an empty name,
    // and a missing type attribute also arrives here as an empty text.
    static const std::array<std::pair<std::string_view, AnimatorParameterType>, 4> names = {{
        {"Float", AnimatorParameterType::Float},
        {"Trigger", AnimatorParameterType::Trigger},
        {"Bool", AnimatorParameterType::Bool},
        {"Int", AnimatorParameterType::Int},
    }};
    return animation_xml::FindByName(names, text);
}

std::optional<AnimatorConditionMode> ParseConditionMode(std::string_view text) {
    static const std::array<std::pair<std::string_view, AnimatorConditionMode>, 6> names = {{
        {"Greater", AnimatorConditionMode::Greater},
        {"Less", AnimatorConditionMode::Less},
        {"Equals", AnimatorConditionMode::Equals},
        {"NotEqual", AnimatorConditionMode::NotEqual},
        {"If", AnimatorConditionMode::If},
        {"IfNot", AnimatorConditionMode::IfNot},
    }};
    return animation_xml::FindByName(names, text);
}

// Appends to the controller's private vectors through references, so FindParameter and FindState
// see an entry as soon as it is added. That is what makes the duplicate checks work. It owns
// nothing, so the controller, the vectors and the reader must outlive it.
class ControllerReader {
public:
    ControllerReader(AnimatorController& controller, animation_xml::Reader& reader,
                     std::vector<AnimatorParameter>& parameters, std::vector<float>& defaults,
                     std::vector<AnimatorControllerState>& states)
        : controller_(controller),
          reader_(reader),
          parameters_(parameters),
          defaults_(defaults),
          states_(states) {}

    // Adds to parameters_ and defaults_ together or to neither, which keeps defaults_[i] the
    // default of parameters_[i]. A refused parameter leaves no gap in the numbering.
    void Parameter(const pugi::xml_node& node) {
        reader_.CheckAttributes(node, {"name", "type", "default"});
        const std::string name = node.attribute("name").as_string();
        if (name.empty()) {
            reader_.Problem(node, "a <parameter> needs a name");
            return;
        }
        if (controller_.FindParameter(name) >= 0) {
            reader_.Problem(node, "parameter " + name + " is declared twice");
            return;
        }
        const auto type = ParseParameterType(node.attribute("type").as_string());
        if (!type) {
            reader_.Problem(node,
                            "parameter " + name + " needs a type: Float, Trigger, Bool or Int");
            return;
        }
        // Defaults of all types share one float list: an Int 3 becomes 3.0, a true Bool 1.0, and a
        // trigger stays at 0, which is unset. A float holds whole numbers exactly up to 16777216.
        float value = 0.0f;
        if (const pugi::xml_attribute text = node.attribute("default")) {
            switch (*type) {
                case AnimatorParameterType::Float:
                    value = reader_.Float(node, "default").value_or(0.0f);
                    break;
                case AnimatorParameterType::Int: {
                    const auto parsed = ValueText::ParseInt(text.value());
                    if (!parsed) {
                        // The value falls back to 0 so that reading can go on; the recorded
                        // problem still keeps the controller from being returned.
                        reader_.Problem(
                            node, "'" + std::string(text.value()) + "' is not an int for default");
                    }
                    value = static_cast<float>(parsed.value_or(0));
                    break;
                }
                case AnimatorParameterType::Bool:
                    value = reader_.Bool(node, "default").value_or(false) ? 1.0f : 0.0f;
                    break;
                case AnimatorParameterType::Trigger:
                    // The trigger is added all the same, so transitions that name it do not raise
                    // further problems.
                    reader_.Problem(node, "a trigger has no default");
                    break;
            }
        }
        parameters_.push_back({name, *type});
        defaults_.push_back(value);
    }

    void State(const pugi::xml_node& node) {
        reader_.CheckAttributes(node, {"name", "clip", "loop", "speed"});
        AnimatorControllerState state;
        state.name = node.attribute("name").as_string();
        if (state.name.empty()) {
            reader_.Problem(node, "a <state> needs a name");
            return;
        }
        // Transition compares its from with "Any" before it looks for a state, so a state of this
        // name could not be named as a source.
        if (state.name == "Any") {
            reader_.Problem(node, "\"Any\" names every state and cannot be a state's name");
            return;
        }
        if (controller_.FindState(state.name) >= 0) {
            reader_.Problem(node, "state " + state.name + " is declared twice");
            return;
        }
        const std::string clipPath = node.attribute("clip").as_string();
        if (!clipPath.empty()) {
            // A clip that is missing or does not load leaves the state without a clip but still
            // adds it, so transitions that name the state resolve. The clip's own diagnostics join
            // those of this file.
            try {
                state.clip = AnimationClip::Load(clipPath);
                if (!state.clip) {
                    reader_.Problem(node, "no animation clip at '" + clipPath + "'");
                }
            } catch (const LoadError& error) {
                reader_.Problem(node, "animation clip '" + clipPath + "' does not load");
                reader_.Add(error.diagnostics());
            }
        }
        // The clip decides first and the attribute then overrides it: a looping clip with
        // loop="false" gives false, and without the attribute it stays true. Any wrap mode other
        // than Loop counts as not looping, and so does having no clip.
        state.loop = state.clip && state.clip->wrapMode() == WrapMode::Loop;
        state.loop = reader_.Bool(node, "loop").value_or(state.loop);
        state.speed = reader_.Float(node, "speed", 0.0f).value_or(1.0f);
        states_.push_back(std::move(state));
    }

    // Needs every parameter and state to be read already. It goes on after a problem so that one
    // pass reports all it finds in the element, and returns nothing if the transition cannot be
    // used.
    std::optional<AnimatorTransition> Transition(const pugi::xml_node& node) {
        reader_.CheckAttributes(
            node, {"from", "to", "trigger", "exitTime", "duration", "canTransitionToSelf"});
        AnimatorTransition transition;
        bool valid = true;
        const std::string from = node.attribute("from").as_string();
        // For "Any" the field keeps its initial ANY_STATE. That is -1, the same number FindState
        // returns for an unknown name, so the check for a failed lookup has to stay inside this
        // branch.
        if (from != "Any") {
            transition.from = controller_.FindState(from);
            if (transition.from < 0) {
                reader_.Problem(node, from.empty() ? std::string("a <transition> needs a from")
                                                   : "unknown state '" + from + "' in from");
                valid = false;
            }
        }
        const std::string to = node.attribute("to").as_string();
        transition.to = controller_.FindState(to);
        if (transition.to < 0) {
            reader_.Problem(node, to.empty() ? std::string("a <transition> needs a to")
                                             : "unknown state '" + to + "' in to");
            valid = false;
        }
        if (const pugi::xml_attribute trigger = node.attribute("trigger")) {
            const int index = controller_.FindParameter(trigger.value());
            // The type is checked as well as the name, because a Float or Bool parameter would
            // also give a valid index.
            if (index < 0 || parameters_[static_cast<std::size_t>(index)].type !=
                                 AnimatorParameterType::Trigger) {
                reader_.Problem(
                    node, "'" + std::string(trigger.value()) + "' is not a trigger parameter");
                valid = false;
            } else {
                transition.trigger = index;
            }
        }
        // Kept optional, since an exit time of 0 is a real condition and differs from having none.
        // A missing duration simply becomes 0, a switch without a fade.
        transition.exitTime = reader_.Float(node, "exitTime", 0.0f);
        transition.duration = reader_.Float(node, "duration", 0.0f).value_or(0.0f);
        transition.canTransitionToSelf = reader_.Bool(node, "canTransitionToSelf").value_or(true);
        for (const pugi::xml_node& child : node.children()) {
            // Text and comments between the elements are passed over.
            if (child.type() != pugi::node_element) {
                continue;
            }
            if (std::string_view(child.name()) != "condition") {
                reader_.Problem(child, "expected <condition> in a <transition>, found <" +
                                           std::string(child.name()) + ">");
                valid = false;
                continue;
            }
            if (auto condition = Condition(child)) {
                transition.conditions.push_back(*condition);
            } else {
                valid = false;
            }
        }
        // Asked only while the transition is still valid. One whose single condition was refused
        // has an empty list here too, and would otherwise be reported a second time for having no
        // condition.
        if (valid && !transition.trigger && !transition.exitTime && transition.conditions.empty()) {
            reader_.Problem(node, "a <transition> needs a trigger, an exitTime or a <condition>");
            valid = false;
        }
        return valid ? std::optional<AnimatorTransition>(transition) : std::nullopt;
    }

private:
    // The parameter is looked up first because its type decides which modes fit. Each failed check
    // returns at once, so a condition reports one problem of this kind at a time.
    std::optional<AnimatorCondition> Condition(const pugi::xml_node& node) {
        reader_.CheckAttributes(node, {"parameter", "mode", "threshold"});
        AnimatorCondition condition;
        const std::string name = node.attribute("parameter").as_string();
        condition.parameter = controller_.FindParameter(name);
        if (condition.parameter < 0) {
            reader_.Problem(node, "unknown parameter '" + name + "'");
            return std::nullopt;
        }
        const auto type = parameters_[static_cast<std::size_t>(condition.parameter)].type;
        const auto mode = ParseConditionMode(node.attribute("mode").as_string());
        if (!mode) {
            reader_.Problem(node,
                            "a <condition> needs a mode: Greater, Less, Equals, NotEqual, "
                            "If or IfNot");
            return std::nullopt;
        }
        condition.mode = *mode;
        const bool flagMode =
            *mode == AnimatorConditionMode::If || *mode == AnimatorConditionMode::IfNot;
        // Has to come before the comparison below: a trigger with mode Greater would pass it, as
        // neither side is true.
        if (type == AnimatorParameterType::Trigger) {
            reader_.Problem(node, "a trigger is tested with the transition's trigger attribute");
            return std::nullopt;
        }
        // Both sides must agree. A Float with If gives true against false and is refused, a Bool
        // with Less gives false against true and is refused, and an Int with Less gives false on
        // both sides and passes.
        if (flagMode != (type == AnimatorParameterType::Bool)) {
            reader_.Problem(node, flagMode ? "If and IfNot test Bool parameters"
                                           : "a Bool parameter is tested with If or IfNot");
            return std::nullopt;
        }
        // If and IfNot compare with nothing, so they leave the threshold at 0 and do not require
        // one.
        if (!flagMode) {
            if (!node.attribute("threshold")) {
                reader_.Problem(node, "a <condition> on " + name + " needs a threshold");
                return std::nullopt;
            }
            condition.threshold = reader_.Float(node, "threshold").value_or(0.0f);
        }
        return condition;
    }

    AnimatorController& controller_;
    animation_xml::Reader& reader_;
    std::vector<AnimatorParameter>& parameters_;
    std::vector<float>& defaults_;
    std::vector<AnimatorControllerState>& states_;
};

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path) {
    return Cache().Load(path, [&path](std::string_view xml, const std::string& file) {
        auto controller = Parse(xml, file);
        // Set here, while the controller can still be changed; callers of Load get it as const. A
        // controller made by calling Parse directly has an empty path.
        controller->path_ = path;
        return controller;
    });
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view xml,
                                                              const std::string& file) {
    animation_xml::Reader reader(file, xml);
    pugi::xml_document document;
    const pugi::xml_node root = reader.Open(document, xml, "animator");
    reader.CheckAttributes(root, {"name", "defaultState"});
    auto controller = std::make_shared<AnimatorController>();
    controller->name_ = root.attribute("name").as_string();
    if (controller->name_.empty()) {
        controller->name_ = animation_xml::StemOf(file);
    }
    ControllerReader parts(*controller, reader, controller->parameters_, controller->defaults_,
                           controller->states_);
    // These are handles into the document, valid only as long as it lives, which is why both are
    // locals of the same function.
    std::vector<pugi::xml_node> transitions;
    for (const pugi::xml_node& child : root.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        const std::string_view kind = child.name();
        if (kind == "parameter") {
            parts.Parameter(child);
        } else if (kind == "state") {
            parts.State(child);
        } else if (kind == "transition") {
            // Put off until the loop ends, so a transition may stand above the states and
            // parameters it names.
            transitions.push_back(child);
        } else {
            reader.Problem(child, "expected <parameter>, <state> or <transition>, found <" +
                                      std::string(kind) + ">");
        }
    }
    // Goes in file order, which is also the order in which transitions are tried.
    for (const auto& node : transitions) {
        if (auto transition = parts.Transition(node)) {
            controller->transitions_.push_back(*transition);
        }
    }
    if (controller->states_.empty()) {
        reader.Problem(root, "an <animator> needs at least one <state>");
    }
    // Without the attribute the index keeps its initial 0, the first state.
    if (const pugi::xml_attribute defaultState = root.attribute("defaultState")) {
        controller->defaultState_ = controller->FindState(defaultState.value());
        if (controller->defaultState_ < 0) {
            reader.Problem(root,
                           "unknown defaultState '" + std::string(defaultState.value()) + "'");
            // Replaces the -1 of the failed lookup, so the index does not stay negative while
            // reading finishes.
            controller->defaultState_ = 0;
        }
    }
    // Nothing is returned once a problem has been recorded, so callers do not see a half-read
    // controller.
    reader.ThrowIfProblems();
    return controller;
}

// Controllers go first because each holds shared pointers to its clips, which count as used until
// then. The result adds both kinds: two controllers and three clips give 5. When no controller was
// freed the clips are not looked at.
int AnimatorController::UnloadUnused() {
    int freed = Cache().UnloadUnused();
    // The clips only the freed controllers held are unused now.
    if (freed > 0) {
        freed += AnimationClip::UnloadUnused();
    }
    return freed;
}

void AnimatorController::Clear() {
    Cache().Clear();
}

// The first match is the only one, since State refuses duplicates. It refuses empty names too, so
// a missing from or to attribute ends up as -1 here.
int AnimatorController::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == stateName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == parameterName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string FieldBinder<std::shared_ptr<const AnimatorController>>::TypeName() {
    return std::string(AssetLoader<AnimatorController>::KIND) + " (resource path)";
}

// True even when loading failed: the field is then null and the failure has already been reported
// through the context.
bool FieldBinder<std::shared_ptr<const AnimatorController>>::BindNow(
    std::shared_ptr<const AnimatorController>& out, const FieldSource& source,
    LoadContext& context) {
    Bind(out, source, context);
    return true;
}

void FieldBinder<std::shared_ptr<const AnimatorController>>::Bind(
    std::shared_ptr<const AnimatorController>& out, const FieldSource& source,
    LoadContext& context) {
    const std::string_view path = ValueText::Trim(source.text);
    // Cleared first, so each early return below leaves the field null rather than holding its
    // former controller. An empty text is a valid way to ask for none.
    out.reset();
    if (path.empty()) {
        return;
    }
    try {
        out = AnimatorController::Load(std::string(path));
    } catch (const LoadError& error) {
        context.Error(source, "animator controller '" + std::string(path) +
                                  "' does not load: " + error.what());
        return;
    }
    if (!out) {
        ReportMissingAsset(source, context, AssetLoader<AnimatorController>::KIND);
        return;
    }
    // States may share a clip, and each clip is checked once so its warnings are not repeated.
    // With two states on one clip and a third on another, two checks are made.
    std::vector<const AnimationClip*> checked;
    for (const auto& state : out->states()) {
        if (state.clip &&
            std::find(checked.begin(), checked.end(), state.clip.get()) == checked.end()) {
            checked.push_back(state.clip.get());
            DeferClipPathCheck(state.clip, source, context);
        }
    }
}

std::string FieldBinder<std::shared_ptr<const AnimatorController>>::Format(
    const std::shared_ptr<const AnimatorController>& value) {
    return value ? value->path() : std::string("none");
}

}  // namespace tarnwick::engine
