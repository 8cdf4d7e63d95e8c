// The battle half of the weapon manager: the weapon button row, its preview and the deal.
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "game/GameManager.h"
#include "inventory/Button_Weapon.h"
#include "inventory/TypeInventory.h"
#include "inventory/WeaponManager.h"

void WeaponManager::RandomNewWeapon() {
    // Without a next slot the call does nothing.
    if (slot_Next) slot_Next->InitializeWeapon();
}

int WeaponManager::GetIdNext() const {
    // -1 means that there is no next slot, so callers have to rule it out before using the result
    // as an index.
    return slot_Next ? slot_Next->id_Weapon : -1;
}

int WeaponManager::GetLevelNext() const {
    return slot_Next ? slot_Next->level_Weapon : -1;
}

void WeaponManager::AnimNewWeapon(int id, int level, int index) {
    // The three widgets are checked one by one, so a missing one doesn't stop the others from
    // updating.
    if (img_DealBG) img_DealBG->sprite = GetColor(id, 0, TypeInventory::Slot);
    if (img_DealIcon) img_DealIcon->sprite = GetSprite(id, level, false);
    if (anim_DealWeapon) anim_DealWeapon->SetTrigger("weapon_" + std::to_string(index));
}

void WeaponManager::CheckSlotHaveCharacter(int index) {
    m_IndexCancel = index;
}

void WeaponManager::CancelDrop() {
    // CheckSlotHaveCharacter stores its index unchecked, so the range is tested here, and the sign
    // has to be tested before the cast to size_t.
    if (m_IndexCancel < 0 || static_cast<size_t>(m_IndexCancel) >= buttonSlot_Weapons.size()) return;
    if (Button_Weapon* b = buttonSlot_Weapons[static_cast<size_t>(m_IndexCancel)]) b->CancelDropWeapon();
}

void WeaponManager::DealBattleButtons() {
    GameManager* gm = GameManager::Instance();
    // A row left up from the last battle is put away first, so every button deals afresh.
    HideBattleButtons();
    InitializeQueueWeapon();
    if (g_BattleButtons) g_BattleButtons->SetActive(true);
    for (Button_Weapon* b : buttonSlot_Weapons) {
        if (!b) continue;
        // Removing before adding leaves one subscription per button, however many battles are
        // dealt.
        gm->reloadMana.Remove(b, &Button_Weapon::ReloadMana);
        gm->reloadMana.Add(b, &Button_Weapon::ReloadMana);
        // The button gets the current mana now instead of waiting for the next reloadMana event.
        b->ReloadMana(gm->mana);
    }
}

void WeaponManager::HideBattleButtons() {
    // With the index at -1, CancelDrop does nothing until CheckSlotHaveCharacter stores a new one.
    m_IndexCancel = -1;
    if (g_BattleButtons) g_BattleButtons->SetActive(false);
}
