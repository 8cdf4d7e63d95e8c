#pragma once
// The weapon models a hero can show in its right hand: swords and guns in weaponGOs, hammers in
// smashWeaGOs, both indexed by the held weapon's level. They all live under one container, which
// follows the body model the hero's prestige shows.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "weapons/WeaponType.h"

class UnitHandWeaponController : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> go_AllWeapon;
    engine::Ref<engine::SceneObject> go_AllWeapons;
    std::vector<engine::Ref<engine::SceneObject>> weaponGOs;
    std::vector<engine::Ref<engine::SceneObject>> smashWeaGOs;
    std::vector<engine::Ref<engine::SceneObject>> tf_RightHandModel;

    void EnableWeapon(WeaponType type, int index);
    void DisableAllWeapon();
    void DisableAllShootandSlashWeapon();
    void DisableAllSmashWeapon();
    void SetWeaponListToRightHand(int modelIndex);

    void OnDisable() override;
};
