#pragma once

#include "foundation/FsmState.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace tarnwick {

// A table of named states and a current one. Transitions are requested by name and complete
// before TriggerState returns: the old state's exit runs (unless it is the same state), then the
// new state becomes current and its enter runs. Nothing is queued. A callback may trigger another
// state; the nested transition runs completely inside the outer one.
class FiniteStateMachine {
public:
    FiniteStateMachine() = default;
    FiniteStateMachine(const FiniteStateMachine&) = delete;
    FiniteStateMachine& operator=(const FiniteStateMachine&) = delete;
    virtual ~FiniteStateMachine() = default;

    // A new empty table and no current state; derived machines call this first, then add their
    // states. Calling it again discards the table without running any exit callback.
    virtual void Initialize();
    // Throws std::invalid_argument for a name already in the table (the first state stays) and
    // std::logic_error before Initialize.
    void AddState(const std::string& name, FsmState::Callback onEnter, FsmState::Callback onUpdate,
                  FsmState::Callback onExit);
    // Initialize(), then TriggerState(initialState).
    void Start(const std::string& initialState);
    // Throws std::out_of_range for an unknown name, after the current state's exit has run; the
    // current state is then unchanged.
    virtual void TriggerState(const std::string& nextStateName);

    bool IsInState(const std::string& stateName) const;
    // The current state's name, "" when there is none.
    std::string GetCurrentState() const;
    // Runs the current state's update callback, if any.
    void Update();

private:
    using StateTable = std::unordered_map<std::string, std::shared_ptr<FsmState>>;

    std::optional<StateTable> states_;
    std::shared_ptr<FsmState> currentState_;
};

}  // namespace tarnwick
