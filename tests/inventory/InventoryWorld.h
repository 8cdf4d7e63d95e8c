#pragma once
// The game scene on a temporary save, with the inventory open and driven through the real pointer path.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/ui/UiQuery.h"
#include "game/DataKey.h"
#include "game_support/GameOnTempSave.h"
#include "inventory/WeaponInventory.h"
#include "inventory/WeaponManager.h"
#include "ui/MessNotice.h"

namespace inventorytest {

using Item = std::pair<int, int>;
inline constexpr Item kEmpty{-1, 0};
inline constexpr int kTutorialSteps = 5;

class InventoryWorld : public gamesupport::GameOnTempSave {
protected:
    // A player past the tutorial (its panels would cover the inventory) at a saved level.
    void Start(int level = 1) {
        h->Launch();
        for (int step = 0; step < kTutorialSteps; ++step)
            h->Store().SetInt(DataKey::Tutor(step), 1);
        if (level != 1) h->Store().SetInt("level", level);
        h->Store().Flush(true);
        h->Kill();
        ConfigAssets::Unload();
        h->Launch();
        h->StepFrames(2);
    }
    void Restart() {
        h->Quit();
        ConfigAssets::Unload();
        h->Launch();
        h->StepFrames(2);
    }
    WeaponManager& WM() { return *h->GetScene().Find<WeaponManager>(); }
    WeaponInventory& At(int i) { return *WM().Slot(i); }
    Item ItemAt(int i) { return {At(i).GetId(), At(i).IsEmpty() ? 0 : At(i).GetLevel()}; }
    void Put(int i, Item item) { WM().NewWeapon(item.first, item.second, i); }

    void Open() {
        if (engine::UiFind(h->GetScene(), "pop_Inventory")) return;
        ASSERT_EQ(h->Tap("Btn_InventPopup"), std::nullopt);
        h->StepFrame();
    }
    // Press on one slot, move over the other, release there: what a finger does.
    void Drag(int from, int to) {
        Open();
        std::string msg;
        auto a = engine::UiPressPoint(h->GetScene(), "slot_" + std::to_string(from), &msg);
        ASSERT_TRUE(a) << msg;
        engine::SceneObject* target = engine::UiFind(h->GetScene(), "slot_" + std::to_string(to), &msg);
        ASSERT_TRUE(target) << msg;
        auto b = engine::UiScreenCenter(*target);
        ASSERT_TRUE(b);
        h->PointerDown(*a);
        h->StepFrame();
        for (int i = 1; i <= 5; ++i) {
            h->PointerMove(*a + (*b - *a) * (static_cast<float>(i) / 5.0f));
            h->StepFrame();
        }
        h->PointerUp(*b);
        h->StepFrames(12); // past the delayed clear of the pair
    }
    bool ClaimShown() { return WM().g_Claim && WM().g_Claim->ActiveInHierarchy(); }
    void Claim() {
        ASSERT_EQ(h->Tap("btn_Button_Claim"), std::nullopt) << "the claim popup is not up";
        h->StepFrame();
    }
};

} // namespace inventorytest
