#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick::engine {

class GameObject;
class Scene;
struct LoadDiagnostic;

// A parsed scene or template file: a tree of objects, each with its components and their
// authored field texts. Parsing checks the file's shape; building checks component types,
// fields, values and references, so that every problem is reported with file, line and the
// chain of parent objects.
//
// Format: a root element (<template> with exactly one <object>, or <scene> with any number);
// each <object name=".." active="true|false"> holds component elements named by their class,
// whose attributes are the component's fields, and child <object> elements.
class ObjectTemplate {
public:
    struct FieldText {
        std::string name;
        std::string value;
    };
    struct ComponentNode {
        std::string type;
        int line = 0;
        std::vector<FieldText> fields;
    };
    struct ObjectNode {
        std::string name;
        bool active = true;
        int line = 0;
        std::vector<ComponentNode> components;
        std::vector<ObjectNode> children;
    };
    enum class Kind { Template, Scene };

    // Parses `xml` read from the resource `path`; throws LoadError when it is not a well-formed
    // file of `kind`, or nests elements deeper than MAX_XML_NESTING.
    static std::shared_ptr<const ObjectTemplate> Parse(std::string path, std::string_view xml,
                                                       Kind kind);

    const std::string& path() const { return path_; }
    Kind kind() const { return kind_; }
    const std::vector<ObjectNode>& roots() const { return roots_; }

    // Builds the objects as new roots of `scene` and binds every field and reference. Throws
    // LoadError with every problem found, leaving nothing built behind. Objects built into an
    // unloaded scene stay dormant (no lifecycle calls) until moved into a loaded one. Problems
    // that do not stop the build (a missing asset) are logged and, when asked, returned.
    std::vector<GameObject*> Build(Scene& scene,
                                   std::vector<LoadDiagnostic>* warnings = nullptr) const;

private:
    ObjectTemplate(std::string path, Kind kind) : path_(std::move(path)), kind_(kind) {}

    std::string path_;
    Kind kind_;
    std::vector<ObjectNode> roots_;
};

}  // namespace tarnwick::engine
