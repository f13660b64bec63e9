// The state machine behind every flow of the game: transitions by name, the order of the
// callbacks, nested triggers and what the machine looks like after a failure.

#include "foundation/FiniteStateMachine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

using Journal = std::vector<std::string>;

// A machine the way the game writes them: state names as class-wide strings, the table filled in
// the Initialize override, every callback recorded as "<step> <state>".
class DoorFsm : public FiniteStateMachine {
public:
    static inline const std::string ClosedState = "Closed";
    static inline const std::string OpenState = "Open";

    void Initialize() override {
        // The base version must come first: it sets up the state table, and AddState throws
        // std::logic_error without one.
        FiniteStateMachine::Initialize();
        AddRecorded(ClosedState);
        AddRecorded(OpenState);
    }

    void AddRecorded(const std::string& name) {
        // The callbacks outlive this call, so they copy the name. They also keep `this`, so the
        // machine must stay at its address once states are added.
        AddState(
            name, [this, name] { journal.push_back("enter " + name); },
            [this, name] { journal.push_back("update " + name); },
            [this, name] { journal.push_back("exit " + name); });
    }

    Journal journal;
};

TEST(FiniteStateMachineTest, StartRunsTheOverriddenInitializeAndEntersTheInitialState) {
    DoorFsm door;
    // Start calls the virtual Initialize and then triggers the given state. No state was current
    // before, so no exit runs and the journal holds a single entry.
    door.Start(DoorFsm::ClosedState);

    EXPECT_EQ(door.journal, Journal({"enter Closed"}));
    EXPECT_EQ(door.GetCurrentState(), "Closed");
    EXPECT_TRUE(door.IsInState("Closed"));
    EXPECT_FALSE(door.IsInState("closed")) << "names are case-sensitive";
    EXPECT_FALSE(door.IsInState("Open"));
}

TEST(FiniteStateMachineTest, NoStateIsCurrentBeforeTheFirstTrigger) {
    DoorFsm door;
    // Checks that the machine is idle. The empty string from GetCurrentState means "no state" and
    // is not a state name, so IsInState("") is false as well, and Update does nothing.
    auto expectNoState = [&door](const char* when) {
        EXPECT_EQ(door.GetCurrentState(), "") << when;
        EXPECT_FALSE(door.IsInState("Closed")) << when;
        EXPECT_FALSE(door.IsInState("")) << when;
        door.Update();
        EXPECT_TRUE(door.journal.empty()) << when;
    };
    expectNoState("constructed");
    // Filling the table does not enter a state; that takes a trigger.
    door.Initialize();
    expectNoState("initialized with states");
}

TEST(FiniteStateMachineTest, TransitionRunsTheOldExitThenTheNewEnterAndUpdateFollowsTheState) {
    DoorFsm door;
    door.Start(DoorFsm::ClosedState);
    // Drops the "enter Closed" from Start, so the journal below shows just the steps under test.
    door.journal.clear();

    door.Update();
    door.TriggerState(DoorFsm::OpenState);
    door.Update();

    EXPECT_EQ(door.journal, Journal({"update Closed", "exit Closed", "enter Open", "update Open"}));
    EXPECT_TRUE(door.IsInState("Open"));
}

TEST(FiniteStateMachineTest, CallbacksSeeTheOldStateOnExitAndTheNewStateOnEnter) {
    FiniteStateMachine machine;
    machine.Initialize();
    Journal seen;
    // Builds a callback that notes which state the machine reports while the callback runs. The
    // step text is copied because the parameter is gone by the time of the call.
    auto report = [&machine, &seen](const std::string& step) {
        return [&machine, &seen, step] {
            seen.push_back(step + " current=" + machine.GetCurrentState() +
                           (machine.IsInState("B") ? " inB" : ""));
        };
    };
    machine.AddState("A", nullptr, nullptr, report("exit A"));
    machine.AddState("B", report("enter B"), nullptr, nullptr);

    machine.TriggerState("A");
    machine.TriggerState("B");

    // The current state changes between the two callbacks: the exit of A still sees A, the enter
    // of B already sees B. Entering A left no entry since it has no enter callback.
    EXPECT_EQ(seen, Journal({"exit A current=A", "enter B current=B inB"}));
}

TEST(FiniteStateMachineTest, RetriggeringTheCurrentStateRunsEnterAgainAndNeverExit) {
    DoorFsm door;
    door.Start(DoorFsm::ClosedState);
    door.TriggerState(DoorFsm::ClosedState);

    // The second entry comes from the repeated trigger. An "exit Closed" between the two would
    // mean the state had been left.
    EXPECT_EQ(door.journal, Journal({"enter Closed", "enter Closed"}));
}

TEST(FiniteStateMachineTest, MissingCallbacksAreSkipped) {
    DoorFsm door;
    door.Start(DoorFsm::ClosedState);
    // States can still be added after Start, while another state is current.
    door.AddState("Bare", nullptr, nullptr, nullptr);
    door.journal.clear();

    door.TriggerState("Bare");
    door.Update();
    door.TriggerState(DoorFsm::OpenState);

    // Entering, updating and leaving Bare add nothing, yet the transitions into and out of it take
    // place as usual.
    EXPECT_EQ(door.journal, Journal({"exit Closed", "enter Open"}));
}

TEST(FiniteStateMachineTest, TriggerFromAnEnterCallbackRunsCompletelyInsideTheOuterTransition) {
    DoorFsm door;
    door.Start(DoorFsm::ClosedState);
    // "Passing" hands straight on to Open from its enter callback, like the scene flow's first
    // state does.
    door.AddState(
        "Passing",
        [&door] {
            door.journal.push_back("enter Passing");
            // Passing is already current at this point, although its enter callback has not
            // returned. The inner trigger therefore runs the exit of Passing first and then enters
            // Open.
            door.TriggerState(DoorFsm::OpenState);
            door.journal.push_back("enter Passing done, current=" + door.GetCurrentState());
        },
        nullptr, [&door] { door.journal.push_back("exit Passing"); });
    door.journal.clear();

    door.TriggerState("Passing");

    // The nested transition is finished before the outer enter callback goes on, hence the last
    // entry with Open as the current state.
    EXPECT_EQ(door.journal, Journal({"exit Closed", "enter Passing", "exit Passing", "enter Open",
                                     "enter Passing done, current=Open"}));
    // The outer transition must not set Passing as current again once its enter callback returns.
    EXPECT_EQ(door.GetCurrentState(), "Open");
}

TEST(FiniteStateMachineTest, UnknownStateThrowsAfterTheOldExitAndKeepsTheOldState) {
    DoorFsm door;
    door.Start(DoorFsm::ClosedState);
    door.journal.clear();

    // The old state's exit runs before the new name is looked up, so the exception comes after
    // "exit Closed" has been recorded, and the current state has not been changed yet.
    EXPECT_THROW(door.TriggerState("Ajar"), std::out_of_range);

    EXPECT_EQ(door.journal, Journal({"exit Closed"}));
    EXPECT_EQ(door.GetCurrentState(), "Closed");
    // Still Closed: leaving it for a real state runs its exit a second time.
    door.TriggerState(DoorFsm::OpenState);
    EXPECT_EQ(door.journal, Journal({"exit Closed", "exit Closed", "enter Open"}));
}

TEST(FiniteStateMachineTest, TableOperationsBeforeInitializeFail) {
    FiniteStateMachine machine;
    // Without Initialize there is no table to search or to fill. Asking for the current state is
    // still allowed and gives the empty string.
    EXPECT_THROW(machine.TriggerState("A"), std::logic_error);
    EXPECT_THROW(machine.AddState("A", nullptr, nullptr, nullptr), std::logic_error);
    EXPECT_EQ(machine.GetCurrentState(), "");
}

TEST(FiniteStateMachineTest, DuplicateStateNameThrowsAndTheFirstStateStays) {
    DoorFsm door;
    door.Initialize();

    // The second Open is rejected instead of replacing the first; the trigger below runs the
    // recorded enter of the original state.
    EXPECT_THROW(door.AddState(
                     DoorFsm::OpenState, [&door] { door.journal.push_back("enter second Open"); },
                     nullptr, nullptr),
                 std::invalid_argument);

    door.TriggerState(DoorFsm::OpenState);
    EXPECT_EQ(door.journal, Journal({"enter Open"}));
}

TEST(FiniteStateMachineTest, InitializeAgainDiscardsTableAndCurrentStateWithoutExit) {
    FiniteStateMachine machine;
    Journal journal;
    machine.Initialize();
    machine.AddState("A", nullptr, nullptr, [&journal] { journal.push_back("exit A"); });
    machine.TriggerState("A");

    // Starts over with an empty table and no current state. The exit callback of A is not called,
    // so a state that has to clean up must be left before this.
    machine.Initialize();

    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(machine.GetCurrentState(), "");
    // The table exists again but is empty, so the error is an unknown name, not a missing
    // Initialize.
    EXPECT_THROW(machine.TriggerState("A"), std::out_of_range) << "the old table is gone";
    EXPECT_TRUE(journal.empty()) << "no current state, so nothing to exit";
}

// A callback that throws leaves the machine where the transition had got to: a failing exit
// keeps the old state current, a failing enter has already made the new state current. Either
// way the machine goes on working.
TEST(FiniteStateMachineTest, ThrowingCallbackLeavesTheMachineConsistent) {
    struct Case {
        const char* failingStep;
        std::string expectedCurrent;
        Journal expectedJournal;
    };
    // A transition goes exit, switch, enter. A failure in "exit Closed" comes before the switch
    // and leaves Closed current; a failure in "enter Open" comes after it and leaves Open current.
    const Case cases[] = {
        {"exit Closed", "Closed", {"exit Closed"}},
        {"enter Open", "Open", {"exit Closed", "enter Open"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failingStep);
        FiniteStateMachine machine;
        Journal journal;
        // Lets the chosen step fail just once. In the first case "exit Closed" runs again on the
        // way to Locked and has to succeed then.
        bool failed = false;
        // Makes a callback that records its name and throws if it is the step chosen to fail.
        // Recording comes first, so the failing step is part of the expected journal.
        auto step = [&](const std::string& name) {
            return [&journal, &failed, &c, name] {
                journal.push_back(name);
                if (name == c.failingStep && !failed) {
                    failed = true;
                    throw std::runtime_error("callback failed");
                }
            };
        };
        machine.Initialize();
        machine.AddState("Closed", step("enter Closed"), nullptr, step("exit Closed"));
        machine.AddState("Open", step("enter Open"), nullptr, step("exit Open"));
        machine.AddState("Locked", step("enter Locked"), nullptr, nullptr);
        machine.TriggerState("Closed");
        journal.clear();

        EXPECT_THROW(machine.TriggerState("Open"), std::runtime_error);
        EXPECT_EQ(journal, c.expectedJournal);
        EXPECT_EQ(machine.GetCurrentState(), c.expectedCurrent);

        journal.clear();
        machine.TriggerState("Locked");
        // The exit that runs belongs to the state left current by the failure: "exit Closed" in
        // the first case, "exit Open" in the second.
        EXPECT_EQ(journal, Journal({"exit " + c.expectedCurrent, "enter Locked"}));
        EXPECT_TRUE(machine.IsInState("Locked"));
    }
}

}  // namespace
}  // namespace tarnwick
