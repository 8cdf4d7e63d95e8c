/*
 * Keeps what an item shows and what it pays in step: SetItem stores id, level and amount and draws
 * them, and Claim pays from those same fields.
 */
#include "rewards/SpecialRewardItem.h"

#include <string>

#include "game/DataManager.h"
#include "inventory/TypeInventory.h"
#include "inventory/WeaponManager.h"
#include "ui/UIManager.h"

void SpecialRewardItem::SetItem(int itemId, int itemLevel, int itemAmount) {
    id = itemId;
    level = itemLevel;
    amount = itemAmount;
    if (WeaponManager* wm = WeaponManager::Instance()) {
        if (img_Background) img_Background->sprite = wm->GetColor(id, level, TypeInventory::Slot);
        if (img_Icon) img_Icon->sprite = wm->GetSprite(id, level, false);
    }
    // Gold reads as a bare sum ("1200"), other items as a count ("x3").
    if (txt_Number) txt_Number->text = id == kGoldId ? std::to_string(amount) : "x" + std::to_string(amount);
}

void SpecialRewardItem::Claim() {
    if (id == kGoldId) {
        DataManager* data = DataManager::Instance();
        if (!data) return;
        data->ClaimGold(amount);
        if (UIManager* ui = UIManager::Existing()) ui->SetGold(std::to_string(data->GetGold()));
        return;
    }
    WeaponManager* wm = WeaponManager::Instance();
    if (!wm) return;
    // One call per copy; an amount of 0 adds nothing.
    for (int i = 0; i < amount; ++i)
        wm->NewWeapon(id, level);
}
