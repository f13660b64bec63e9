/*
 * Collects the problems of one load, walks object paths and runs the steps put off until the tree
 * is complete. Errors are only recorded, while warnings are also logged at once and do not count
 * in HasErrors. SetRoots has to come before a path starting with "/" is resolved, since roots_ is
 * searched at that moment.
 */
#include "platform/scene/LoadContext.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace tarnwick::engine {

void LoadContext::Error(int line, std::string chain, std::string message) {
    diagnostics_.push_back({file_, line, std::move(chain), std::move(message)});
}

void LoadContext::Warning(const FieldSource& source, std::string message) {
    warnings_.push_back({file_, source.line, source.chain, std::move(message)});
    Log::Warning("{}", warnings_.back().ToString());
}

GameObject* LoadContext::ResolvePath(GameObject& from, std::string_view path) const {
    GameObject* current = &from;
    if (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
        const auto slash = path.find('/');
        // "/Root/Child" gives rootName "Root" and leaves "Child" for the loop below; with no
        // second slash, substr(0, npos) takes all that remains.
        const std::string_view rootName = path.substr(0, slash);
        current = nullptr;
        for (GameObject* root : roots_) {
            if (root->name() == rootName) {
                current = root;
                break;
            }
        }
        if (current == nullptr) {
            return nullptr;
        }
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Skipping empty segments makes "A//B" and "A/B/" equal to "A/B".
        if (segment.empty() || segment == ".") {
            continue;
        }
        if (segment == "..") {
            current = current->parent();
        } else {
            current = current->Find(segment);
        }
        if (current == nullptr) {
            return nullptr;
        }
    }
    return current;
}

void LoadContext::RunDeferred() {
    // A deferred step may defer more; run until none are left.
    for (std::size_t i = 0; i < deferred_.size(); ++i) {
        // Moved out before it runs, because a Defer inside the step can reallocate deferred_;
        // looping by index copes with that growth too.
        auto step = std::move(deferred_[i]);
        step();
    }
    deferred_.clear();
}

}  // namespace tarnwick::engine
