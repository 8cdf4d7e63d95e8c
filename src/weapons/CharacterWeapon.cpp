/*
 * Ends a hero carrier's flight in one of two ways: landing sets the heroes on the stage and signs
 * them up for the fight, cancelling refunds a paid cast and kills them. Either way the heroes are
 * unparented before the carrier is hidden, so they are not hidden along with it.
 */
#include "weapons/CharacterWeapon.h"

#include "battle/UnitBehavior.h"
#include "battle/UnitManager.h"
#include "core/UnitEvent.h"
#include "game/GameManager.h"

void CharacterWeapon::ClassifyWeaponBehaviour() {
    if (weaponType != WeaponType::Character) return;
    UnitEvent* hub = UnitEvent::Instance();
    for (UnitBehavior* unit : list_Character) {
        if (!unit) continue;
        unit->Owner().SetParent(nullptr, true);
        unit->ResetScale();
        unit->SetUpOnStage();
        unit->randomUnit = 0;
        // Takes back the removal RangeWeapon::Init made while the hero was carried.
        hub->OnBeginFight.Add(unit, &UnitBehavior::UnitBeginFight);
    }
    list_Character.clear();
    Owner().SetActive(false);
    RefreshVersusBar();
    m_Landing = true;
}

void CharacterWeapon::RemoveProcess() {
    // Both the object and the drag answer a wave's end; a cast still held was never paid for.
    if (m_ManaPaid) GameManager::Instance()->ConsumeManaBack(static_cast<float>(manaCast));
    m_ManaPaid = false;
    ClearCharacter();
}

void CharacterWeapon::ClearCharacter() {
    if (list_Character.empty()) return;
    UnitManager* referee = UnitManager::Instance();
    std::vector<UnitBehavior*> units;
    // Emptied first, so a repeated call finds nothing and no hero is killed twice.
    units.swap(list_Character);
    for (UnitBehavior* unit : units) {
        if (!unit) continue;
        unit->Owner().SetParent(nullptr, true);
        unit->ResetScale();
        unit->SetUnitDie();
        referee->RemovePlayer(unit);
    }
    Owner().SetActive(false);
    RefreshVersusBar();
}
