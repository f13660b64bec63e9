#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/MethodArgument.h"

#include <functional>
#include <string>
#include <vector>

namespace tarnwick::engine {

class Component;
struct MethodInfo;

// An event with authored listeners ("path:Component.Method" in a data file, bound at load) and
// listeners added by code. Invoke calls the authored ones first, in order, then the others.
// A listener whose component has been destroyed is skipped with one warning.
class PersistentEvent {
public:
    struct PersistentCall {
        Ref<Component> target;
        const MethodInfo* method = nullptr;
        MethodArgument argument;
        std::string description;  // "path:Component.Method", for messages
        bool warnedMissing = false;
    };

    void AddPersistentCall(PersistentCall call) { persistentCalls_.push_back(std::move(call)); }
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    void Invoke();

    const std::vector<PersistentCall>& persistentCalls() const { return persistentCalls_; }
    std::size_t listenerCount() const { return listeners_.size(); }

private:
    std::vector<PersistentCall> persistentCalls_;
    std::vector<std::function<void()>> listeners_;
};

}  // namespace tarnwick::engine
