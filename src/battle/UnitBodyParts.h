#pragma once
// Where a unit's behaviour reaches the boss health bar, the held weapon models and the pooled weapon a
// unit throws. Each function names the call it stands for and does nothing without its part.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

class HealthBar;
class UnitBehavior;
class UnitHandWeaponController;

class UnitBodyParts {
public:
    // HealthBar.SetActive(show).
    static void ShowHealthBar(HealthBar* bar, bool show);
    // HealthBar.SetInitHealth(health) then SetHealthBarSize(health).
    static void FillHealthBar(HealthBar* bar, float health);
    static HealthBar* Remap(const engine::CloneMap& map, HealthBar* bar);

    // The hand-weapon holder on the unit or its body models.
    static UnitHandWeaponController* FindHandWeaponController(engine::SceneObject& unit);
    // UnitHandWeaponController.EnableWeapon(weaponType, level).
    static void EnableHandWeapon(UnitHandWeaponController* holder, int weaponType, int level);
    // DisableAllShootandSlashWeapon() and DisableAllSmashWeapon().
    static void HideHandWeapons(UnitHandWeaponController* holder);

    // UnitHandWeaponController.SetWeaponListToRightHand(modelIndex).
    static void SetWeaponListToRightHand(UnitHandWeaponController* holder, int modelIndex);

    // PoolManager.GetRangeWeapon(m_IdThrow, m_LevelThrow, own position, identity) and its
    // RangeWeapon.ThrowWeapon(own transform, target).
    static void ThrowHeldWeapon(UnitBehavior& thrower, const engine::Vec3& target);
};
