/*
 * Runs named states whose callbacks may themselves change the machine. Initialize creates the
 * table, AddState fills it, TriggerState moves between entries and Update drives the current one.
 * The table is optional so that a machine not yet initialized can be told from one without states.
 */
#include "foundation/FiniteStateMachine.h"

#include <stdexcept>

namespace tarnwick {

void FiniteStateMachine::Initialize() {
    states_.emplace();
    currentState_.reset();
}

void FiniteStateMachine::AddState(const std::string& name, FsmState::Callback onEnter,
                                  FsmState::Callback onUpdate, FsmState::Callback onExit) {
    if (!states_) {
        throw std::logic_error("state machine: AddState(\"" + name + "\") before Initialize()");
    }
    const bool added =
        states_
            ->emplace(name, std::make_shared<FsmState>(name, std::move(onEnter),
                                                       std::move(onUpdate), std::move(onExit)))
            .second;
    if (!added) {
        throw std::invalid_argument("state machine: a state named \"" + name + "\" already exists");
    }
}

void FiniteStateMachine::Start(const std::string& initialState) {
    // The call is virtual: an override has to add the states here, because the base version leaves
    // an empty table in which the next line finds nothing.
    Initialize();
    TriggerState(initialState);
}

void FiniteStateMachine::TriggerState(const std::string& nextStateName) {
    // Local owners keep each state alive while its callback runs, even if the callback
    // re-initializes the machine.
    if (const std::shared_ptr<FsmState> leaving = currentState_;
        leaving && leaving->name != nextStateName) {
        leaving->OnExit();
    }
    if (!states_) {
        throw std::logic_error("state machine: TriggerState(\"" + nextStateName +
                               "\") before Initialize()");
    }
    // The lookup follows the exit callback, which may have replaced the table.
    const auto it = states_->find(nextStateName);
    if (it == states_->end()) {
        throw std::out_of_range("state machine: no state named \"" + nextStateName + "\"");
    }
    const std::shared_ptr<FsmState> entering = it->second;
    // Set before the enter callback, so that a transition nested in it leaves this state. If
    // entering B triggers C, B exits, C enters, and C is still current when the outer call
    // returns.
    currentState_ = entering;
    entering->OnEnter();
}

bool FiniteStateMachine::IsInState(const std::string& stateName) const {
    return currentState_ && !currentState_->name.empty() && currentState_->name == stateName;
}

std::string FiniteStateMachine::GetCurrentState() const {
    return currentState_ ? currentState_->name : std::string();
}

void FiniteStateMachine::Update() {
    if (const std::shared_ptr<FsmState> state = currentState_) {
        state->OnUpdate();
    }
}

}  // namespace tarnwick
