#pragma once
// Base of the unit state objects: one shared, stateless instance per class, used by every unit.
// Each state only forwards to the unit's overridable handlers.
#include "core/IState.h"

class UnitBehavior;

template <class Derived> class UnitState : public IState<UnitBehavior> {
public:
    // Made on first use.
    static Derived* Instance() {
        static Derived shared;
        return &shared;
    }

protected:
    UnitState() = default;
};
