// The generic state machine: the exact sequence of enter, execute and exit calls, including a
// change to the current state and switching back twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/StateMachine.h"

namespace {

// The log belongs to the owner and not to the states, so machines that share state objects still
// keep separate records.
struct Owner {
    std::vector<std::string> calls;
};

// Stateless like the unit states: everything it records goes into the owner.
class NamedState : public IState<Owner> {
public:
    explicit NamedState(std::string name) : name_(std::move(name)) {}
    void Enter(Owner& o) override { o.calls.push_back("enter " + name_); }
    void Execute(Owner& o) override { o.calls.push_back("execute " + name_); }
    void Exit(Owner& o) override { o.calls.push_back("exit " + name_); }

private:
    std::string name_;
};

using Calls = std::vector<std::string>;

class StateMachineTest : public ::testing::Test {
protected:
    // The machine is given pointers to these, so the states must live as long as it uses them.
    // Tests also compare the addresses to tell which state is current.
    NamedState idle{"idle"};
    NamedState move{"move"};
    NamedState attack{"attack"};
    // Declared before the machine because members are initialised in declaration order and the
    // machine is built on this object.
    Owner owner;
    StateMachine<Owner> machine{owner};

    // Hands over the calls made since the last take and leaves the log empty. The clear is needed
    // because a moved-from vector has no guaranteed content.
    Calls Take() {
        Calls c = std::move(owner.calls);
        owner.calls.clear();
        return c;
    }
};

TEST_F(StateMachineTest, BeforeInitNothingRuns) {
    // There is no current or previous state yet, so both calls must return without touching a
    // state.
    machine.ExecuteStateUpdate();
    machine.SwitchToPrevState();
    EXPECT_TRUE(owner.calls.empty());
    EXPECT_EQ(machine.CurState(), nullptr);
    EXPECT_EQ(machine.PrevState(), nullptr);
}

TEST_F(StateMachineTest, InitEntersWithoutExitOrPrevious) {
    machine.Init(&idle);
    EXPECT_EQ(Take(), (Calls{"enter idle"}));
    EXPECT_EQ(machine.CurState(), &idle);
    EXPECT_EQ(machine.PrevState(), nullptr);
    machine.ExecuteStateUpdate();
    machine.ExecuteStateUpdate();
    EXPECT_EQ(Take(), (Calls{"execute idle", "execute idle"}));
}

TEST_F(StateMachineTest, ChangeStateExitsOnceThenEntersOnce) {
    machine.Init(&idle);
    // Throws away "enter idle", so the next comparison holds only the calls made by the change.
    Take();
    machine.ChangeState(&move);
    EXPECT_EQ(Take(), (Calls{"exit idle", "enter move"}));
    EXPECT_EQ(machine.PrevState(), &idle) << "the first change records the initial state";
    EXPECT_EQ(machine.CurState(), &move);

    // Only the pointer decides: the same state object again is no change, so a state cannot be
    // restarted this way.
    machine.ChangeState(&move);
    EXPECT_TRUE(Take().empty()) << "a change to the current state calls neither Exit nor Enter";
    EXPECT_EQ(machine.PrevState(), &idle) << "and leaves the previous state alone";

    machine.ChangeState(&attack);
    EXPECT_EQ(Take(), (Calls{"exit move", "enter attack"}));
    EXPECT_EQ(machine.PrevState(), &move);
}

TEST_F(StateMachineTest, ChangeStateBeforeInitOnlyEnters) {
    // With no current state there is nothing to exit or to record as previous, so this acts like
    // Init.
    machine.ChangeState(&move);
    EXPECT_EQ(Take(), (Calls{"enter move"}));
    EXPECT_EQ(machine.PrevState(), nullptr);
}

TEST_F(StateMachineTest, SwitchToPrevStateTwiceReentersTheSameState) {
    machine.Init(&idle);
    machine.ChangeState(&attack);
    Take();
    // Goes from attack back to idle without recording attack, so current and previous are now both
    // idle. A second call therefore does not return to attack.
    machine.SwitchToPrevState();
    EXPECT_EQ(Take(), (Calls{"exit attack", "enter idle"}));
    EXPECT_EQ(machine.CurState(), &idle);
    EXPECT_EQ(machine.PrevState(), &idle) << "the previous state is kept";

    // Current and previous are the same state here, yet exit and enter both run, unlike
    // ChangeState with the current state.
    machine.SwitchToPrevState();
    EXPECT_EQ(Take(), (Calls{"exit idle", "enter idle"}));
    EXPECT_EQ(machine.CurState(), &idle);
}

TEST_F(StateMachineTest, SharedStatesActOnTheirOwnOwner) {
    Owner other;
    StateMachine<Owner> second{other};
    // Both machines get the same idle object. Each call must reach the owner of the machine that
    // made it, so the second machine's change adds nothing to the first log.
    machine.Init(&idle);
    second.Init(&idle);
    second.ChangeState(&move);
    EXPECT_EQ(owner.calls, (Calls{"enter idle"}));
    EXPECT_EQ(other.calls, (Calls{"enter idle", "exit idle", "enter move"}));
    // Compares addresses: the machine refers to the caller's object and does not hold a copy.
    EXPECT_EQ(&second.Owner(), &other);
}

} // namespace
