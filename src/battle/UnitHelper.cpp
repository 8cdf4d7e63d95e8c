/*
 * Finds the UnitBehavior above the body model at creation and passes known animation events to it,
 * returning false for any event it does not handle.
 */
#include "battle/UnitHelper.h"

#include "battle/UnitBehavior.h"
#include "engine/core/SceneObject.h"

void UnitHelper::OnCreate() {
    unitBehavior_ = Owner().GetComponentInParent<UnitBehavior>();
}

bool UnitHelper::OnAnimationEvent(std::string_view name) {
    if (!unitBehavior_) return false;
    if (name == "FireBullet") {
        unitBehavior_->FireBullet();
        return true;
    }
    if (forwardThrowEnd_ && name == "ThrowWeaponStateEnd") {
        unitBehavior_->ThrowWeaponStateEnd();
        return true;
    }
    return false;
}
