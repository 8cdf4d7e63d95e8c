/*
 * Walks the player through the guided steps by forwarding a press on a highlighted copy to the
 * real control or manager and then switching which ObjectPair is lit. Begin_Tutor checks the
 * conditions and hands over to ShowStep; the last handler of a step calls End_Tutor, which hides
 * the panel and stores the finished mark. The running step is not kept in a variable: ShowingStep
 * reads it from the active panels in g_tutors, so panel visibility is the state.
 * BackKey::m_CanBack is shared with PanelTutorial and goes back on when neither kind of panel
 * shows.
 */
#include "ui/Tutorial.h"

#include "core/FindOnly.h"
#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Time.h"
#include "game/DataKey.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "inventory/Button_Weapon.h"
#include "inventory/WeaponInventory.h"
#include "inventory/WeaponManager.h"
#include "progression/UpgradeButtons.h"
#include "progression/UpgradeInfor.h"
#include "progression/UpgradeManager.h"
#include "rewards/Treasure.h"
#include "ui/BackKey.h"
#include "ui/PanelTutorial.h"
#include "ui/UIManager.h"

namespace {

// The upgrade step works on the first hero, the one every player owns.
constexpr int kTutorialHeroClass = 0;

engine::KeyValueStore& Store() {
    return engine::Engine::Current().Store();
}

void Show(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (o) o->SetActive(on);
}

// Pair `from` goes away and pair `to` comes up.
template <size_t N> void Move(std::array<ObjectPair, N>& pairs, size_t from, size_t to) {
    // An index at or past N is skipped, so a move beyond the last pair only switches the old one
    // off: with four pairs, Move(pairs, 3, 4) hides pair 3 and shows nothing.
    if (from < N) pairs[from].SetActive(false);
    if (to < N) pairs[to].SetActive(true);
}

// Only the first pair of a step shows when the step begins.
template <size_t N> void FirstOnly(std::array<ObjectPair, N>& pairs) {
    for (size_t i = 0; i < N; ++i)
        pairs[i].SetActive(i == 0);
}

} // namespace

Tutorial* Tutorial::Instance() {
    return FindOnly<Tutorial>::Get();
}

bool Tutorial::Finished(int step) {
    if (!engine::Engine::HasCurrent()) return false;
    return Store().GetInt(DataKey::Tutor(step), 0) == 1;
}

bool Tutorial::Showing(int step) const {
    if (step < 0 || step >= kSteps) return false;
    const auto& panel = g_tutors[static_cast<size_t>(step)];
    return panel && panel->ActiveSelf();
}

// If several panels were active, the lowest step would be reported.
int Tutorial::ShowingStep() const {
    for (int s = 0; s < kSteps; ++s)
        if (Showing(s)) return s;
    return -1;
}

void Tutorial::Begin_Tutor(int level, int step) {
    // The range test also protects ShowStep, which indexes g_tutors without checking again.
    if (!m_Offered || step < 0 || step >= kSteps) return;
    DataManager* data = DataManager::Instance();
    if (!data || data->GetCurrentLevel() != level || Finished(step)) return;
    ShowStep(step);
}

void Tutorial::End_Tutor(int step) {
    // Does not ask whether the step is showing: ending an unfinished step marks it finished even
    // if its panel never came up. A repeated call stops here and leaves the panel and the back key
    // alone.
    if (step < 0 || step >= kSteps || Finished(step)) return;
    HideStep(step);
    Store().SetInt(DataKey::Tutor(step), 1);
}

void Tutorial::ShowStep(int step) {
    // The inner highlights are reset before the panel is switched on, so the step starts at its
    // first pair and not where an earlier showing left it.
    switch (step) {
    case 0:
        g_fight.SetActive(true);
        break;
    case 1:
        Show(anim_Slide_DropWeapon, true);
        break;
    case 2:
        FirstOnly(g_upgrades);
        break;
    case 3:
        FirstOnly(g_Boxs);
        break;
    case 4:
        FirstOnly(g_Inventories);
        Show(anim_Slide_Merge, true);
        Show(anim_Slide_Wear, true);
        break;
    default:
        break;
    }
    BackKey::m_CanBack = false;
    Show(g_tutors[static_cast<size_t>(step)], true);
}

void Tutorial::HideStep(int step) {
    Show(g_tutors[static_cast<size_t>(step)], false);
    ReleaseBackKey();
}

// HideStep must switch its panel off before this runs, or ShowingStep would still find it and the
// key would stay off. PanelTutorial::OnDisable makes the matching check from its side, so
// whichever panel leaves last frees the key.
void Tutorial::ReleaseBackKey() const {
    if (ShowingStep() != -1) return;
    if (PanelTutorial::AnyShowing()) return;
    BackKey::m_CanBack = true;
}

// ---------------------------------------------------------------------------------------------
// Step 0: the first fight

void Tutorial::Button_Fight() {
    if (GameManager* gm = GameManager::Instance()) gm->ClickFightBtn();
    g_fight.SetActive(false);
    End_Tutor(0);
}

// ---------------------------------------------------------------------------------------------
// Step 1: the first cast

void Tutorial::Button_Weapon_Down() {
    if (button_Weapon1) button_Weapon1->ClickDown();
    Show(anim_Slide_DropWeapon, false);
}

void Tutorial::Button_Weapon_Up() {
    if (button_Weapon1) button_Weapon1->ClickUp();
    End_Tutor(1);
    // Set on each release, outside End_Tutor's early return, so the battle runs on even when the
    // step was already finished.
    engine::Time::SetTimeScale(kBattleTimeScale);
}

// ---------------------------------------------------------------------------------------------
// Step 2: the first upgrade

void Tutorial::Button_Upgrade() {
    if (UIManager* ui = UIManager::Existing()) ui->OpenUpgradePopup2();
    Move(g_upgrades, 0, 1);
}

void Tutorial::Button_Upgrade_Boy() {
    UpgradeManager* manager = UpgradeManager::Instance();
    if (manager && static_cast<size_t>(kTutorialHeroClass) < manager->m_UnitInfors.size()) {
        UpgradeInfor* page = manager->m_UnitInfors[kTutorialHeroClass];
        if (page && page->upgradeButton) page->upgradeButton->UpgradeUnitAndSetBtn();
    }
    // The highlight stays on the upgrade button for as long as another tutorial upgrade is
    // possible, with the price copied from the real label after the purchase. Without a manager
    // the step moves on to the close button, so it cannot get stuck here.
    if (manager && manager->CanUpgradeTut()) {
        if (txt_coinUpGrade && txt_coinUpGradeTutorial) txt_coinUpGradeTutorial->text = txt_coinUpGrade->text;
        return;
    }
    Move(g_upgrades, 1, 2);
}

void Tutorial::Button_Upgrade_Close() {
    if (UIManager* ui = UIManager::Existing()) ui->CloseUpgradePopup2();
    Move(g_upgrades, 2, 3);
    // The ordinary fight button stays hidden from here until Button_Upgrade_Fight shows it again,
    // leaving the highlighted copy in pair 3.
    Show(g_GameplayFightBtn, false);
}

void Tutorial::Button_Upgrade_Fight() {
    if (GameManager* gm = GameManager::Instance()) gm->ClickFightBtn();
    g_upgrades[3].SetActive(false);
    Show(g_GameplayFightBtn, true);
    End_Tutor(2);
}

// ---------------------------------------------------------------------------------------------
// Step 3: the first loot box

void Tutorial::Button_Box_UI() {
    Move(g_Boxs, 0, 1);
    if (UIManager* ui = UIManager::Existing()) ui->OpenLootBoxPopup();
}

void Tutorial::Button_Box_Open() {
    Move(g_Boxs, 1, 2);
    if (Treasure* t = Treasure::Existing()) {
        t->OpenTreasureTutorial();
        t->ClaimFree();
    }
}

void Tutorial::Button_Box_Claim() {
    Move(g_Boxs, 2, 3);
    if (Treasure* t = Treasure::Existing()) t->Claim();
}

void Tutorial::Button_Box_Close() {
    g_Boxs[3].SetActive(false);
    if (UIManager* ui = UIManager::Existing()) ui->CloseLootBoxPopup();
    End_Tutor(3);
    // The stored level can match only one of these two calls, so step 4 follows the loot box at
    // level 3 or level 2 and otherwise does not start. Its own finished mark still applies.
    Begin_Tutor(3, 4);
    Begin_Tutor(2, 4);
}

// ---------------------------------------------------------------------------------------------
// Step 4: merge and equip

void Tutorial::Button_Inventory_Open() {
    Move(g_Inventories, 0, 1);
    if (UIManager* ui = UIManager::Existing()) ui->OpenInvenpopup();
}

void Tutorial::Merge_Start_Down() {
    Show(anim_Slide_Merge, false);
    if (merge[0]) merge[0]->PointerDown();
}

void Tutorial::Merge_Start_Up() {
    Show(anim_Slide_Merge, true);
    if (merge[0]) merge[0]->PointerUp();
}

void Tutorial::Merge_Finish_Drop() {
    Show(anim_Slide_Merge, false);
    if (merge[1]) merge[1]->PointerDrop();
    // Pair 1 covers the merge drag, pair 2 the claim, pair 3 the equip drag and pair 4 the closing
    // of the inventory.
    Move(g_Inventories, 1, 2);
}

void Tutorial::Merge_Finish_Claim() {
    Move(g_Inventories, 2, 3);
    if (WeaponManager* wm = WeaponManager::Instance()) wm->Button_Claim();
}

void Tutorial::Wear_Start_Down() {
    Show(anim_Slide_Wear, false);
    if (wear[0]) wear[0]->PointerDown();
}

void Tutorial::Wear_Start_Up() {
    Show(anim_Slide_Wear, true);
    if (wear[0]) wear[0]->PointerUp();
}

void Tutorial::Wear_Finish_Drop() {
    Show(anim_Slide_Wear, false);
    if (wear[1]) wear[1]->PointerDrop();
    Move(g_Inventories, 3, 4);
}

void Tutorial::Button_Inventory_Close() {
    // The real popup closes while the back key is still off; End_Tutor then hides the panel and
    // may release the key.
    if (UIManager* ui = UIManager::Existing()) ui->CloseInventPopup();
    End_Tutor(4);
}
