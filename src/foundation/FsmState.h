#pragma once

#include <functional>
#include <string>
#include <utility>

namespace tarnwick {

// One named state of a FiniteStateMachine with its optional enter, update and exit callbacks.
class FsmState {
public:
    using Callback = std::function<void()>;

    FsmState(std::string stateName, Callback enter, Callback update, Callback exit)
        : name(std::move(stateName)),
          onEnter(std::move(enter)),
          onUpdate(std::move(update)),
          onExit(std::move(exit)) {}

    void OnEnter() const { Run(onEnter); }
    void OnUpdate() const { Run(onUpdate); }
    void OnExit() const { Run(onExit); }

    std::string name;
    Callback onEnter;
    Callback onUpdate;
    Callback onExit;

private:
    static void Run(const Callback& callback) {
        if (callback) {
            callback();
        }
    }
};

}  // namespace tarnwick
