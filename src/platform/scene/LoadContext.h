#pragma once

#include "platform/scene/LoadError.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick::engine {

class GameObject;

// Where an authored value came from, for messages and for resolving paths relative to it.
struct FieldSource {
    std::string_view text;
    int line = 0;
    GameObject* object = nullptr;  // the object the component belongs to
    std::string chain;             // that object's chain of parents, for messages
    bool assetsMustLoad = false;   // a path that loads nothing is an error, not a warning
};

// The state of loading one file: the problems found so far and the references that resolve
// once the whole tree is built.
class LoadContext {
public:
    explicit LoadContext(std::string file) : file_(std::move(file)) {}

    const std::string& file() const { return file_; }
    void Error(int line, std::string chain, std::string message);
    void Error(const FieldSource& source, std::string message) {
        Error(source.line, source.chain, std::move(message));
    }
    bool HasErrors() const { return !diagnostics_.empty(); }
    const std::vector<LoadDiagnostic>& diagnostics() const { return diagnostics_; }
    // Problems that do not stop the load (a missing asset leaves its field empty); logged.
    void Warning(const FieldSource& source, std::string message);
    const std::vector<LoadDiagnostic>& warnings() const { return warnings_; }

    // The objects at the top of the file, which a path starting with "/" names first.
    void SetRoots(std::vector<GameObject*> roots) { roots_ = std::move(roots); }
    // Resolves "Child/Grandchild", ".", "..", "../Sibling" relative to `from`, or
    // "/Root/Child" from the file's top objects; nullptr when nothing is there.
    GameObject* ResolvePath(GameObject& from, std::string_view path) const;

    // Runs `step` after the whole tree is built (references to objects and components).
    void Defer(std::function<void()> step) { deferred_.push_back(std::move(step)); }
    void RunDeferred();

private:
    std::string file_;
    std::vector<LoadDiagnostic> diagnostics_;
    std::vector<LoadDiagnostic> warnings_;
    std::vector<GameObject*> roots_;
    std::vector<std::function<void()>> deferred_;
};

}  // namespace tarnwick::engine
