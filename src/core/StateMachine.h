#pragma once
// Sequences the enter, execute and exit steps of one owner's states. The states are not owned: they
// are shared objects that outlive every machine using them.
#include "core/IState.h"

template <class T> class StateMachine {
public:
    explicit StateMachine(T& owner) : m_Owner(&owner) {}

    IState<T>* CurState() const { return curState; }
    IState<T>* PrevState() const { return prevState; }
    T& Owner() const { return *m_Owner; }

    // The first state: entered, with no exit before it and the previous state untouched.
    void Init(IState<T>* state) {
        curState = state;
        if (curState) curState->Enter(*m_Owner);
    }

    // Never re-enters the current state; otherwise exactly one Exit then one Enter.
    void ChangeState(IState<T>* newsStage) {
        if (newsStage == curState) return;
        if (curState) curState->Exit(*m_Owner);
        prevState = curState;
        curState = newsStage;
        if (curState) curState->Enter(*m_Owner);
    }

    void ExecuteStateUpdate() {
        if (curState) curState->Execute(*m_Owner);
    }

    // prevState is kept, so a second switch exits and re-enters the same state.
    void SwitchToPrevState() {
        if (!curState || !prevState) return;
        curState->Exit(*m_Owner);
        curState = prevState;
        curState->Enter(*m_Owner);
    }

private:
    IState<T>* curState = nullptr;
    IState<T>* prevState = nullptr;
    T* m_Owner;
};
