#pragma once
// One state of a StateMachine<T>. States are shared between owners, so they keep no per-owner data:
// everything they need lives in the owner they are handed.
template <class T> class IState {
public:
    virtual ~IState() = default;
    virtual void Enter(T& owner) = 0;
    virtual void Execute(T& owner) = 0;
    virtual void Exit(T& owner) = 0;
};
