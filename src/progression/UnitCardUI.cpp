/*
 * Draws one hero's card from its saved prestige, where 0 or less means locked, and the weapon
 * manager's portrait for it. UpdateUnlockUnitOnStart redraws the whole card and finishes with the
 * badge check. CheckNewUnit and SetBgSprite also work alone, for a badge or selection change
 * without a full redraw.
 */
#include "progression/UnitCardUI.h"

#include "game/DataManager.h"
#include "inventory/WeaponManager.h"
#include "progression/UpgradeInfor.h"
#include "progression/UpgradeManager.h"

engine::Vec4 UnitCardUI::RarityColor(Rarity r) {
    switch (r) {
    case Rarity::COMMON:
        return {0.61f, 0.63f, 0.66f, 1.0f}; // grey
    case Rarity::RARE:
        return {0.25f, 0.50f, 0.95f, 1.0f}; // blue
    case Rarity::EPIC:
        return {0.62f, 0.35f, 0.90f, 1.0f}; // purple
    case Rarity::LEGENDARY:
        return {1.0f, 0.55f, 0.12f, 1.0f}; // orange
    }
    return {0.61f, 0.63f, 0.66f, 1.0f};
}

void UnitCardUI::UpdateUnlockUnitOnStart() {
    if (cardBtn) cardBtn->interactable = true;
    // Heroes are numbered from MIN_ID_CHARACTER in the weapon manager, so class 3 becomes
    // MIN_ID_CHARACTER + 3.
    const int heroId = m_UnitClass + WeaponManager::MIN_ID_CHARACTER;
    WeaponManager* wm = WeaponManager::Instance();
    if (wm) wm->SetPrestige(heroId);
    int p = 0;
    if (DataManager* dm = DataManager::Instance()) {
        const auto& records = dm->unitData->unitLvData;
        // A class without a record keeps p at 0 and is drawn as locked.
        if (m_UnitClass >= 0 && m_UnitClass < static_cast<int>(records.size()))
            p = records[static_cast<size_t>(m_UnitClass)].presLv;
    }
    if (img_UnitIcon && wm) {
        img_UnitIcon->sprite = wm->GetSprite(heroId, p, true);
        // A locked hero is shown as a shadow of itself.
        img_UnitIcon->color = p > 0 ? engine::Vec4(1.0f) : engine::Vec4(0.25f, 0.27f, 0.33f, 1.0f);
    }
    if (img_Lock) img_Lock->Owner().SetActive(p <= 0);
    SetBgSprite(false);
    if (p > 0) {
        CheckNewUnit();
    } else if (go_NotiNewUnit) {
        go_NotiNewUnit->SetActive(false);
    }
}

void UnitCardUI::CheckNewUnit() {
    const bool can = upgradeInfor && upgradeInfor->CanUpgrade();
    if (go_NotiNewUnit) go_NotiNewUnit->SetActive(can);
    if (can) {
        // The shared badge is only switched on here, as another card may be the one that lit it.
        if (UpgradeManager* m = UpgradeManager::Instance())
            if (m->go_NewUnitNoti) m->go_NewUnitNoti->SetActive(true);
    }
}

void UnitCardUI::SetBgSprite(bool selected) {
    if (bg) bg->color = cardStt[selected ? 1 : 0];
}
