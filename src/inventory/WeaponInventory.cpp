/*
 * Runs one inventory slot: it stores and draws the item, and turns a press and a drop into a pair
 * for WeaponManager to merge or swap. PointerDown records the pressed item as the source,
 * PointerDrop adds the slot under the pointer as the target, and PointerUp ends the drag and
 * schedules the clearing of the pair. SetWeapon and Destroy write the item to the save through
 * UpdateAvt, while SetData only loads it. An id of -1 means an empty slot.
 */
#include "inventory/WeaponInventory.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/NumberText.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Time.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/UiLayout.h"
#include "game/DataKey.h"
#include "inventory/ItemColors.h"
#include "inventory/UIUnitDrag.h"
#include "inventory/WeaponManager.h"
#include "rewards/Dices.h"

namespace {
constexpr const char* kGround = "Ground";

void Show(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (o && o->ActiveSelf() != on) o->SetActive(on);
}

// While an item is dragged the grid must not scroll under it.
void SetGridScrolls(WeaponInventory& slot, bool on) {
    // Only the nearest enclosing scroll area is switched; a slot outside one is left alone.
    for (engine::SceneObject* o = slot.Owner().Parent(); o; o = o->Parent()) {
        if (auto* area = o->GetComponent<engine::ScrollArea>()) {
            area->dragToScroll = on;
            return;
        }
    }
}
} // namespace

void InventoryTrigger::OnPointerDown(engine::PointerEvent& /*e*/) {
    if (slot) slot->PointerDown();
}
void InventoryTrigger::OnPointerUp(engine::PointerEvent& /*e*/) {
    if (slot) slot->PointerUp();
}
void InventoryTrigger::OnDrop(engine::PointerEvent& /*e*/) {
    if (slot) slot->PointerDrop();
}

void MergeHighlightPulse::OnUpdate() {
    // Unscaled time keeps the pulse moving when game time is slowed or stopped; the scale swings
    // between 0.94 and 1.06.
    phase_ += engine::Time::UnscaledDeltaTime() * 6.0f;
    float s = 1.0f + 0.06f * std::sin(phase_);
    transform().SetLocalScale({s, s, 1.0f});
}
void MergeHighlightPulse::OnDisable() {
    // The next highlight starts again from scale 1.
    phase_ = 0.0f;
}

bool WeaponInventory::IsCharacter() const {
    return WeaponManager::IsCharacter(id);
}

void WeaponInventory::ShowItem() {
    WeaponManager* wm = WeaponManager::Instance();
    if (!wm) return;
    const bool empty = id == -1;
    const bool hero = IsCharacter();
    if (img_Weapon) img_Weapon->sprite = wm->GetSprite(id, level, false);
    // An item shows its own background; an empty slot the empty look of its kind.
    if (img_Background) img_Background->sprite = wm->GetColor(id, 0, empty ? type : TypeInventory::Slot);
    // Levels count from 0 but are shown from 1, so level 0 reads "1" on a hero and "Lv.1" on a
    // weapon.
    if (txt_number) txt_number->text = engine::IntText(level + 1);
    if (txt_level) txt_level->text = "Lv." + engine::IntText(level + 1);
    Show(g_number, !empty && hero);
    Show(g_level, !empty && !hero);
    // The badge wears the level's rung of the colour ladder.
    for (const auto* label : {&g_number, &g_level}) {
        if (!*label) continue;
        if (auto* pill = (*label)->GetComponent<engine::Image>()) pill->color = ItemColors::Level(level);
    }
}

void WeaponInventory::SetData(int id_, int level_) {
    id = id_;
    // StartUp passes -1 as the level of a slot that was never saved, so an empty slot is
    // normalised to 0.
    level = id_ == -1 ? 0 : level_;
    ShowItem();
    WeaponManager* wm = WeaponManager::Instance();
    if (!wm) return;
    if (type == TypeInventory::Character && IsCharacter())
        if (Dices* dices = Dices::Existing())
            dices->UnlockCharacter(id - WeaponManager::MIN_ID_CHARACTER, true);
    if (IsEquipment()) wm->UpdateSlotRandom(*this);
}

void WeaponInventory::SetWeapon(int id_, int level_, bool isNew) {
    WeaponManager* wm = WeaponManager::Instance();
    Show(g_new, false);
    if (wm) wm->ClearSuggest();
    id = id_;
    level = id_ == -1 ? 0 : level_;
    // Id and level are set first: UpdateAvt saves them and UpdateSlotRandom reads the id to list
    // or drop the slot.
    UpdateAvt();
    if (!wm) return;
    if (IsEquipment()) wm->UpdateSlotRandom(*this);
    if (type == TypeInventory::Character)
        if (Dices* dices = Dices::Existing()) dices->CheckDices();
    if (isNew) wm->AddNewCaution(*this);
}

void WeaponInventory::UpdateAvt() {
    // A slot without an index has no save key, so only its look is updated.
    if (engine::Engine::HasCurrent() && index_ >= 0) {
        auto& store = engine::Engine::Current().Store();
        store.SetInt(DataKey::IdInve(index_), id);
        store.SetInt(DataKey::LvInve(index_), level);
    }
    ShowItem();
}

void WeaponInventory::Destroy() {
    id = -1;
    level = 0;
    UpdateAvt();
}

engine::Vec3 WeaponInventory::GetPosition() const {
    auto node = engine::UiLayout::Node(Owner());
    if (!node) return engine::Vec3(0.0f);
    engine::Vec2 c = node->CanvasCenter();
    return {c.x, c.y, 0.0f};
}

void WeaponInventory::SetState(int n) {
    WeaponManager* wm = WeaponManager::Instance();
    // Frame 0 is plain, 1 equipped, 2 pressed; a number outside the list leaves the frame alone.
    if (!wm || n < 0 || n >= static_cast<int>(wm->sp_StateButton.size())) return;
    SetState(wm->sp_StateButton[static_cast<size_t>(n)]);
}

void WeaponInventory::SetState(const std::string& sprite) {
    if (img_State) img_State->sprite = sprite;
}

std::string WeaponInventory::GetState() const {
    return img_State ? img_State->sprite : std::string();
}

bool WeaponInventory::IsStateEquip() const {
    WeaponManager* wm = WeaponManager::Instance();
    return wm && wm->sp_StateButton.size() > 1 && GetState() == wm->sp_StateButton[1];
}

void WeaponInventory::Unlock() {
    Show(g_lock, false);
    Show(g_lockFront, false);
}

bool WeaponInventory::GetLock() const {
    return g_lock && g_lock->ActiveSelf();
}

bool WeaponInventory::IsLevelLocked() const {
    return simpleLock && simpleLock->IsActive();
}

void WeaponInventory::New() {
    Show(g_new, true);
}

void WeaponInventory::RemoveNew() {
    Show(g_new, false);
}

void WeaponInventory::SetSuggest(bool on) {
    Show(g_suggest, on);
}

void WeaponInventory::ChangeAsset(int id_) {
    WeaponManager* wm = WeaponManager::Instance();
    // Only the icon changes; the stored id stays as it is.
    if (wm && img_Weapon) img_Weapon->sprite = wm->GetSprite(id_, level, false);
}

void WeaponInventory::MergeHighlightActive() {
    if (anim) anim->SetEnabled(true);
    Show(g_mergeHighlight, true);
}

void WeaponInventory::MergeHighlightDeactive() {
    if (anim) anim->SetEnabled(false);
    // The pulse can stop at any scale, so the slot is set back to 1 by hand.
    transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    Show(g_mergeHighlight, false);
}

void WeaponInventory::PointerDown() {
    WeaponManager* wm = WeaponManager::Instance();
    if (!wm || IsLocked()) return;
    if (IsEmpty()) {
        // The slot's trigger goes off until ClearTrigger, which the next press on an item calls.
        wm->AddLockTrigger(*this);
        return;
    }
    SetState(2);
    // A new press starts a new pair: the previous release's delayed clear must not empty it.
    wm->CancelScheduled("Clear");
    wm->Clear();
    if (UIUnitDrag* drag = wm->uiUnitDrag.Get()) {
        drag->SetSprite(img_Weapon ? img_Weapon->sprite : std::string(), id, level, index_);
        if (drag->imageBG && img_Background) drag->imageBG->sprite = img_Background->sprite;
    }
    wm->Merge_Add(id, level, index_);
    if (UIUnitDrag* drag = wm->uiUnitDrag.Get()) drag->SetState(true);
    // Empty slots switched off earlier must take pointer events again, or the dragged item could
    // not be dropped on them.
    wm->ClearTrigger();
    wm->HightLightWeapon(index_, id, level);
    SetGridScrolls(*this, false);
}

void WeaponInventory::PointerUp() {
    WeaponManager* wm = WeaponManager::Instance();
    if (!wm) return;
    SetGridScrolls(*this, true);
    Show(g_new, false);
    if (UIUnitDrag* drag = wm->uiUnitDrag.Get()) drag->SetState(false);
    wm->DislightWeapon();
    // The delay leaves the source in the list for a PointerDrop handled after this call; Merge_Add
    // cancels the clear when a claim must outlive it.
    wm->Schedule("Clear", 0.1, [wm] { wm->Clear(); });
}

void WeaponInventory::PointerDrop() {
    WeaponManager* wm = WeaponManager::Instance();
    if (!wm || IsLocked()) return;
    // The source is already in the list, so adding this slot completes the pair and Merge_Add acts
    // at once.
    if (wm->CheckCompatibleDrop(type, id, 0, indexWeapon)) wm->Merge_Add(id, level, index_);
}

void WeaponInventory::OnUiTriggerEnter(engine::UiTrigger& other) {
    if (!other.CompareTag(kGround)) return;
    Show(g_Content, true);
    // Remembers that the slot came into view; OnDisable then removes its new mark, while a slot
    // never scrolled to keeps it.
    see = true;
}

void WeaponInventory::OnUiTriggerExit(engine::UiTrigger& other) {
    if (!other.CompareTag(kGround)) return;
    Show(g_Content, false);
}

void WeaponInventory::OnDisable() {
    if (!see) return;
    // Never create a manager while the scene is being torn down.
    if (WeaponManager* wm = WeaponManager::CachedInstance()) wm->RemoveNewCaution(*this);
}
