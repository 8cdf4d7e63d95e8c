#pragma once
// The animation-event forwarders of the body models: the animator sits on the body model, the
// behaviour on the unit above it. "FireBullet" is the hit moment; "ThrowWeaponStateEnd" ends a
// throw (heroes only: enemies never pick weapons up).
#include <string_view>

#include "engine/core/Component.h"

class UnitBehavior;

class UnitHelper : public engine::Component {
public:
    UnitHelper() = default;
    explicit UnitHelper(bool forwardThrowEnd) : forwardThrowEnd_(forwardThrowEnd) {}

    UnitBehavior* Behaviour() const { return unitBehavior_; }

    void OnCreate() override;
    bool OnAnimationEvent(std::string_view name) override;

private:
    bool forwardThrowEnd_ = true;
    UnitBehavior* unitBehavior_ = nullptr;
};

// The named forwarders of each body model.
class BoyHelper : public UnitHelper {};
class BruskerHelper : public UnitHelper {};
class WarriorHelper : public UnitHelper {};
class SumoHelper : public UnitHelper {};
class VikingHelper : public UnitHelper {};
class HoliganHelper : public UnitHelper {};
class BlastorHelper : public UnitHelper {};
class SamuraiHelper : public UnitHelper {};
class NinjaHelper : public UnitHelper {
public:
    NinjaHelper() : UnitHelper(false) {}
};
class DollaroHelper : public UnitHelper {
public:
    DollaroHelper() : UnitHelper(false) {}
};
class E_Helper : public UnitHelper {
public:
    E_Helper() : UnitHelper(false) {}
};
class E_NinjaHelper : public UnitHelper {
public:
    E_NinjaHelper() : UnitHelper(false) {}
};
class E_DollaroHelper : public UnitHelper {
public:
    E_DollaroHelper() : UnitHelper(false) {}
};
