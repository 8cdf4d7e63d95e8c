#pragma once
// Base of the unit state objects: one shared, stateless instance per class, used by every unit.
// Each state only forwards to the unit's overridable handlers.
#include "core/IState.h"

class UnitBehavior;

template <class Derived> class UnitState : public IState<UnitBehavior> {
public:
    // Made on first use; it stores itself as the shared instance.
    static Derived* Instance() {
        if (!m_Instance) {
            static Derived shared;
        }
        return m_Instance;
    }

protected:
    UnitState() {
        if (!m_Instance) m_Instance = static_cast<Derived*>(this);
    }

private:
    static inline Derived* m_Instance = nullptr;
};
