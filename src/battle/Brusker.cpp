/*
 * Turns whatever weapon the Brusker picks up into a gun once his ability is unlocked. Until then
 * the pickup runs the ordinary P_Behaviour path.
 */
#include "battle/Brusker.h"

#include "battle/FieldHandWeapon.h"
#include "battle/UnitAbility.h"
#include "battle/UnitBodyParts.h"
#include "battle/UnitInformation.h"
#include "battle/UnitManager.h"
#include "battle/states/UnitStates.h"
#include "engine/nav/NavAgent.h"
#include "weapons/WeaponType.h"

void BruskerBehaviour::OnCreate() {
    P_Behaviour::OnCreate();
    m_BruskerAbility = GetComponent<BruskerAbility>();
}

float BruskerBehaviour::AbilityValue() const {
    return AbilityUnlocked(m_BruskerAbility, m_PresLevel) ? static_cast<float>(m_BruskerAbility->m_GunIndex)
                                                          : 0;
}

void BruskerBehaviour::PickUpHandWeapon(const FieldHandWeapon& weapon) {
    if (!AbilityUnlocked(m_BruskerAbility, m_PresLevel)) {
        P_Behaviour::PickUpHandWeapon(weapon);
        return;
    }
    // The throw values and level come from the real weapon; only the model and the fighting style
    // below become the gun's.
    m_IdThrow = weapon.idThrow;
    m_LevelThrow = weapon.levelThrow;
    weaponLevel = weapon.level;
    // totalDamage is a fraction of the current damage: 10 with 0.5 becomes 15.
    if (unit) unit->damage = unit->damage + weapon.totalDamage * unit->damage;
    UnitManager::Instance()->RemoveHandWeaponFromList(randomWeapon);
    UnitBodyParts::EnableHandWeapon(unitWeaCon, static_cast<int>(WeaponType::Shoot),
                                    m_BruskerAbility->m_GunIndex);
    handWeapon = HandWeaponEnum::Shoot;
    // The agent has to stop at shooting distance, since he now fights from range.
    if (infor && agent) agent->stoppingDistance = infor->shootRange * stopFactor;
    SetUnitState(RunAttackByWeapon::Instance());
}
