/*
 * Owns the list of inventory slots and the rules that move items between them. OnCreate fills
 * unset looks, and then StartUp restores the save in a fixed order: prestige, added rows, row
 * locks, items, level locks. In a drag the slots call Merge_Add twice, and the pair either swaps
 * or merges, the merge being completed by Button_Claim. index_Lock is the first slot not yet
 * bought and bounds sorting, suggestions and highlights. Filled equipment slots are kept in
 * list_WeaponSlotRandom, from which the battle queue is drawn. Items are pairs of id and level,
 * with id -1 for empty.
 */
#include "inventory/WeaponManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "battle/UnitClass.h"
#include "battle/UnitInformation.h"
#include "core/DataEvent.h"
#include "core/FormatTextHelper.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/NumberText.h"
#include "engine/platform/Random.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "fx/SoundManager.h"
#include "game/ConfigAssets.h"
#include "game/DataKey.h"
#include "game/DataManager.h"
#include "inventory/StarCraft.h"
#include "inventory/WeaponInventory.h"
#include "progression/UpgradeManager.h"
#include "rewards/Dices.h"
#include "ui/BackKey.h"
#include "ui/MessNotice.h"
#include "ui/UIManager.h"

namespace {
// The formation position of the only equipped hero, as the dice see the formation; -1 without dice.
int OnlyHero() {
    // Callers compare this with a slot index, so formation positions and the indexes of the hero
    // slots must match.
    Dices* dices = Dices::Existing();
    return dices ? dices->OnlyHaveOneCharacter() : -1;
}
constexpr const char* kClaimAsset = "UnitDatas/CharacterVideoClaim";
const std::string kFirst = "First";
const std::string kIndexInvent = "IndexInvent";
const std::string kNumberUnlock = "NumberUnlock";
// GetSprite caps the look at index 4, the last of these five, so the two must change together.
constexpr int kPrestigeLooks = 5;
// A damaged "IndexInvent" must not make the game build thousands of slots.
constexpr int kMaxAddedRows = 100;

engine::KeyValueStore& Store() {
    return engine::Engine::Current().Store();
}

int CurrentLevel() {
    DataManager* dm = DataManager::Instance();
    return dm ? dm->GetCurrentLevel() : 1;
}

UnitConfig* Units() {
    DataManager* dm = DataManager::Instance();
    return dm ? dm->unitData : &ConfigAssets::Units();
}

void Show(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (o && o->ActiveSelf() != on) o->SetActive(on);
}

void Erase(std::vector<WeaponInventory*>& list, const WeaponInventory* slot) {
    list.erase(std::remove(list.begin(), list.end(), slot), list.end());
}

} // namespace

// The claim amount of a class, or 1 (reported) when the data file lacks it.
int WeaponManager::ClaimAmount(int unitClass) {
    auto text = engine::Assets::ReadText(kClaimAsset);
    std::string where = std::string(kClaimAsset) + ".json";
    if (!text) {
        engine::Log::Warning(where + ": " + text.error() + "; a claim needs 1 video");
        return 1;
    }
    // The false argument turns off exceptions: broken JSON gives a discarded value, which is not
    // an array and so ends in the warning below.
    auto json = nlohmann::json::parse(text.value(), nullptr, false);
    std::string member = "[" + std::to_string(unitClass) + "].\"Claim Amount\"";
    if (!json.is_array() || unitClass < 0 || unitClass >= static_cast<int>(json.size()) ||
        !json[static_cast<size_t>(unitClass)].is_object() ||
        !json[static_cast<size_t>(unitClass)].contains("Claim Amount")) {
        engine::Log::Warning(where + ": " + member + " is missing; a claim needs 1 video");
        return 1;
    }
    const nlohmann::json& v = json[static_cast<size_t>(unitClass)]["Claim Amount"];
    // Read as text and parsed, so "3" and 3 both work.
    std::string s = v.is_string() ? v.get<std::string>() : v.dump();
    auto parsed = engine::ParseInt(s);
    if (!parsed) {
        engine::Log::Warning(where + ": " + member + " is not a whole number; a claim needs 1 video");
        return 1;
    }
    return static_cast<int>(*parsed);
}

// ---- start-up --------------------------------------------------------------------------------------

void WeaponManager::OnCreate() {
    MessNotice::Reset();
    if (!weaponUnits) weaponUnits = &ConfigAssets::Weapons();
    if (!simpleLock) simpleLock = &ConfigAssets::SimpleLocks();
    // IsStateEquip compares a slot's frame with entry 1 and a press uses entry 2, so the order is
    // fixed.
    if (sp_StateButton.empty()) sp_StateButton = {"slot_frame", "slot_frame_equip", "slot_frame_pressed"};
    if (bg_CharacterEmpty.empty()) bg_CharacterEmpty = "bg_slot_hero_empty";
    if (bg_WeaponEmpty.empty()) bg_WeaponEmpty = "bg_slot_weapon_empty";
    if (bg_SlotEmpty.empty()) bg_SlotEmpty = "bg_slot_empty";
    if (bg_Gold.empty()) bg_Gold = "bg_item_gold";
    if (emptyIcon.empty()) emptyIcon = "item_empty";
    if (goldIcon.empty()) goldIcon = "goldIcon";
    if (bg_Weapon.empty()) {
        for (int id = 0; id <= MAX_ID_CHARACTER; ++id)
            bg_Weapon.push_back("bg_item_" + std::to_string(id));
    }
    // Builds names by class and then prestige look: prefix "hero_", class 2, look 3 gives
    // "hero_2_3".
    auto looks = [](const char* prefix) {
        std::vector<std::vector<std::string>> all;
        for (int c = 0; c < kUnitClassCount; ++c) {
            std::vector<std::string> one;
            for (int p = 0; p < kPrestigeLooks; ++p)
                one.push_back(std::string(prefix) + std::to_string(c) + "_" + std::to_string(p));
            all.push_back(std::move(one));
        }
        return all;
    };
    if (spriteItems.empty()) spriteItems = looks("hero_card_");
    if (spriteNews.empty()) spriteNews = looks("hero_");
    // Indexes must be in place before StartUp, because a slot without one cannot save its item.
    for (size_t i = 0; i < weaponInventories.size(); ++i)
        if (weaponInventories[i]) weaponInventories[i]->SetIndexInventory(static_cast<int>(i));
    // Counted before StartUp appends rows, as the saved total is measured against this number.
    if (configuredSlotCount == 0) configuredSlotCount = SlotCount();
    StartUp();
}

void WeaponManager::StartUp() {
    for (int c = 0; c < kUnitClassCount; ++c) {
        const auto& records = Units()->unitLvData;
        // Records count prestige from 1 and looks from 0: presLv 3 gives look 2, and 0 or 1 gives
        // look 0.
        if (c < static_cast<int>(records.size()))
            currentPrestige[static_cast<size_t>(c)] = std::max(records[static_cast<size_t>(c)].presLv - 1, 0);
    }
    auto& store = Store();
    // A missing key reads as 1, the first run. The starting hero is written to slot 0 and saved,
    // so the loading loop below reads it back like any other item.
    if (store.GetInt(kFirst, 1) == 1) {
        store.SetInt(kFirst, 0);
        NewWeapon(MIN_ID_CHARACTER, 0, 0);
    }

    indexInventory = store.GetInt(kIndexInvent, configuredSlotCount);
    int d = indexInventory - configuredSlotCount;
    // The slots added must be a whole, limited number of rows. With rows of five, 12 extra slots
    // are cut to two rows, 10 slots, and a negative difference gives none. The corrected count
    // stays in memory until NewSlotInventory saves the next one.
    if (d < 0 || d / NUMBER_CAN_UNLOCK > kMaxAddedRows || d % NUMBER_CAN_UNLOCK != 0) {
        int rows = std::clamp(d, 0, kMaxAddedRows * NUMBER_CAN_UNLOCK) / NUMBER_CAN_UNLOCK;
        engine::Log::Warning("save: \"IndexInvent\" = " + std::to_string(indexInventory) +
                             " does not fit the grid; " + std::to_string(configuredSlotCount + rows * 5) +
                             " slots are used");
        d = rows * NUMBER_CAN_UNLOCK;
        indexInventory = configuredSlotCount + d;
    }
    // AppendRow is called directly because NewSlotInventory would count and save these rows a
    // second time.
    for (int r = 0; r < d / NUMBER_CAN_UNLOCK; ++r)
        AppendRow();

    // Needs the appended rows for its upper limit, and must set index_Lock before the loop below
    // tests it.
    InitialLockInventory();

    for (int i = 0; i < indexInventory && i < SlotCount(); ++i) {
        int id = store.GetInt(DataKey::IdInve(i), -1);
        int level = store.GetInt(DataKey::LvInve(i), -1);
        if (id != -1 && (id < 0 || id > MAX_ID_CHARACTER)) {
            engine::Log::Warning("save: \"" + DataKey::IdInve(i) + "\" = " + std::to_string(id) +
                                 " is no item; the slot is read as empty");
            id = -1;
        }
        // A filled slot with a missing level reads -1 and becomes level 0; one above the maximum
        // is lowered to it.
        if (id != -1 && (level < 0 || level > MAX_LEVEL_WEAPON)) {
            int fixed = std::clamp(level, 0, MAX_LEVEL_WEAPON);
            engine::Log::Warning("save: \"" + DataKey::LvInve(i) + "\" = " + std::to_string(level) +
                                 " is no item level; read as " + std::to_string(fixed));
            level = fixed;
        }
        // FirstFreeSlot fills locked rows from the front, so the first empty slot beyond
        // index_Lock ends the reading.
        if (id == -1 && i > index_Lock) break;
        weaponInventories[static_cast<size_t>(i)]->SetData(id, level);
    }
    // Runs last because it moves loaded items out of slots that are still level-locked.
    InitialSimpleLock();
}

void WeaponManager::OnEnable() {
    if (DataEvent* hub = DataEvent::Instance())
        hub->OnClaimUnitByVideo.Add(this, &WeaponManager::OnClaimUnitByVideo);
}

void WeaponManager::OnDisable() {
    if (DataEvent* hub = DataEvent::CachedInstance())
        hub->OnClaimUnitByVideo.Remove(this, &WeaponManager::OnClaimUnitByVideo);
}

void WeaponManager::InitialLockInventory() {
    index_Lock = Store().GetInt(kNumberUnlock, INDEX_START_LOCK);
    int fixed = std::clamp(index_Lock, INDEX_START_LOCK, std::max(INDEX_START_LOCK, SlotCount()));
    // Clamped first, then rounded down to a whole row: with rows of five, a value 7 past
    // INDEX_START_LOCK becomes 5 past it.
    fixed -= (fixed - INDEX_START_LOCK) % NUMBER_CAN_UNLOCK;
    if (fixed != index_Lock) {
        engine::Log::Warning("save: \"NumberUnlock\" = " + std::to_string(index_Lock) +
                             " does not fit the grid; read as " + std::to_string(fixed));
        index_Lock = fixed;
    }
    for (int i = INDEX_START_LOCK; i < index_Lock && i < SlotCount(); ++i)
        weaponInventories[static_cast<size_t>(i)]->Unlock();
}

int WeaponManager::GetCoinUnlock() const {
    const DataManager* dm = DataManager::Instance();
    const std::vector<int>& prices =
        dm && dm->gameData ? dm->gameData->inventSlotGap : ConfigAssets::Game().inventSlotGap;
    // k is the number of rows already bought: with rows of five and index_Lock 10 past the start,
    // k is 2 and the third price applies. No price left returns -1, which CanUnlockRow takes as
    // nothing for sale.
    const int k = (index_Lock - INDEX_START_LOCK) / NUMBER_CAN_UNLOCK;
    if (k < 0 || k >= static_cast<int>(prices.size())) return -1;
    return prices[static_cast<size_t>(k)];
}

bool WeaponManager::CanUnlockRow() const {
    return GetCoinUnlock() >= 0 && index_Lock + NUMBER_CAN_UNLOCK <= SlotCount();
}

void WeaponManager::ActivePopupUnlockSlot(bool active) {
    sound::PressButton();
    // GetCoinUnlock may return -1 here, after the last row is sold, so the label is held at 0.
    if (txt_CoinUnlock) txt_CoinUnlock->text = engine::IntText(std::max(GetCoinUnlock(), 0));
    Show(popup_newUnlock, active);
}

void WeaponManager::CheckUnlock() {
    sound::PressButton();
    if (!CanUnlockRow()) return;
    // Read before UnlockNewChain moves index_Lock, after which GetCoinUnlock gives the next row's
    // price and the wrong sum would be charged.
    const int price = GetCoinUnlock();
    DataManager* dm = DataManager::Instance();
    if (!dm) return;
    if (dm->GetGold() < price) {
        MessNotice::ShowNotice("NOT ENOUGH COIN!!!");
        return;
    }
    UnlockNewChain();
    BackKey::Remove(popup_newUnlock.Get());
    ActivePopupUnlockSlot(false);
    dm->ClaimGold(-price);
    if (UIManager* ui = UIManager::Instance()) ui->SetGold(FormatTextHelper::FormatText(dm->GetGold()));
}

void WeaponManager::UnlockNewChain() {
    for (int i = index_Lock; i < index_Lock + NUMBER_CAN_UNLOCK; ++i)
        if (WeaponInventory* s = Slot(i)) s->Unlock();
    // Moved after the loop, which uses it as the start of the row, and before RefreshOpenNewSlot,
    // which places the control on the next one.
    index_Lock += NUMBER_CAN_UNLOCK;
    Store().SetInt(kNumberUnlock, index_Lock);
    RefreshOpenNewSlot();
}

void WeaponManager::CloseUnlockPopup() {
    BackKey::Remove(popup_newUnlock.Get());
    ActivePopupUnlockSlot(false);
}

void WeaponManager::RefreshOpenNewSlot() {
    if (!g_OpenNewSlot) return;
    const bool can = CanUnlockRow();
    Show(g_OpenNewSlot, can);
    if (!can) return;
    if (txt_OpenNewSlotPrice) txt_OpenNewSlotPrice->text = engine::IntText(GetCoinUnlock());
    // Over the middle of the first locked row.
    WeaponInventory* first = Slot(index_Lock);
    auto* at = first ? first->Owner().GetComponent<engine::RectTransform>() : nullptr;
    auto* rt = g_OpenNewSlot->GetComponent<engine::RectTransform>();
    if (!at || !rt) return;
    rt->SetAnchors(at->anchorMin, at->anchorMax);
    rt->SetAnchoredPosition({0.0f, at->AnchoredPosition().y});
}

void WeaponManager::InitialSimpleLock() {
    // A working copy, so changing isLock does not touch the shared table.
    simpleLocks = simpleLock ? simpleLock->simpleLocks : std::vector<SimpleLock>{};
    auto& store = Store();
    const int level = CurrentLevel();
    for (SimpleLock& r : simpleLocks) {
        // A level already reached is open even when its key was never written (a save that skipped
        // levels); otherwise its items would be pushed out of an open slot at every start.
        r.isLock = store.GetInt(DataKey::SimpleLock(r.level), 1) == 1 && r.level > level;
        WeaponInventory* slot = Slot(r.index);
        if (!slot) {
            engine::Log::Warning("ListSimpleLock: slot " + std::to_string(r.index) + " does not exist");
            continue;
        }
        if (slot->simpleLock) {
            slot->simpleLock->levelUnlock = r.level;
            slot->simpleLock->SetActive(r.isLock);
        }
    }
    // Every lock is in place before an item looks for a free slot.
    for (const SimpleLock& r : simpleLocks) {
        WeaponInventory* slot = Slot(r.index);
        if (!r.isLock || !slot || slot->IsEmpty()) continue;
        // Copied before SetWeapon empties the slot, and then placed by FirstFreeSlot, which passes
        // over level-locked slots.
        const int id = slot->GetId(), lv = slot->GetLevel();
        slot->SetWeapon(-1, 0, false);
        NewWeapon(id, lv);
    }
    CheckUnSimpleLock(level);
    RefreshOpenNewSlot();
}

void WeaponManager::CheckUnSimpleLock(int level) {
    for (SimpleLock& r : simpleLocks) {
        if (r.level > level) continue;
        r.isLock = false;
        if (WeaponInventory* slot = Slot(r.index))
            if (slot->simpleLock) slot->simpleLock->SetActive(false);
    }
    // Only the key of this level is written; locks of skipped levels are opened at the next start
    // by the level test in InitialSimpleLock.
    Store().SetInt(DataKey::SimpleLock(level), 0);
}

WeaponInventory* WeaponManager::Slot(int index) const {
    // Callers may pass -1 or an index past the end and must test the result for nullptr.
    if (index < 0 || index >= SlotCount()) return nullptr;
    return weaponInventories[static_cast<size_t>(index)];
}

void WeaponManager::AppendRow() {
    if (slotTemplates.size() < static_cast<size_t>(NUMBER_CAN_UNLOCK)) {
        engine::Log::Error("the inventory has no slot templates: the grid cannot grow");
        return;
    }
    engine::Scene& scene = engine::Engine::Current().GetScene();
    engine::SceneObject* parent = tf_slotInventoy ? &tf_slotInventoy->Owner() : nullptr;
    for (int c = 0; c < NUMBER_CAN_UNLOCK; ++c) {
        engine::SceneObject* tmpl = slotTemplates[static_cast<size_t>(c)].Get();
        if (!tmpl) continue;
        int index = SlotCount();
        engine::SceneObject* o = scene.Instantiate(*tmpl, parent ? parent : tmpl->Parent());
        o->SetName("slot_" + std::to_string(index));
        auto* slot = o->GetComponent<WeaponInventory>();
        // The copy carries the template's values, so index, kind and item are reset to an empty
        // grid slot before it joins the list.
        slot->SetIndexInventory(index);
        slot->type = TypeInventory::Slot;
        slot->indexWeapon = -1;
        slot->id = -1;
        slot->level = 0;
        // One row below the slot of the same column.
        if (WeaponInventory* above = Slot(index - NUMBER_CAN_UNLOCK)) {
            auto* a = above->GetComponent<engine::RectTransform>();
            auto* rt = o->GetComponent<engine::RectTransform>();
            if (a && rt) {
                rt->SetAnchors(a->anchorMin, a->anchorMax);
                rt->SetAnchoredPosition(a->AnchoredPosition() - engine::Vec2(0.0f, kRowHeight));
            }
        }
        weaponInventories.push_back(slot);
        o->SetActive(true);
    }
    if (tf_slotInventoy) tf_slotInventoy->SetHeight(tf_slotInventoy->Size().y + kRowHeight);
}

// ---- adding items ----------------------------------------------------------------------------------

WeaponInventory* WeaponManager::FirstFreeSlot() const {
    // Items are placed automatically only from this index on. The search runs past index_Lock to
    // the end of the list, and nullptr tells NewWeapon that the grid must grow.
    int start = CurrentLevel() < kLevelFullGrid ? kFirstGridSlotEarly : BEGIN_INDEX_INVENTORY;
    for (int i = start; i < SlotCount(); ++i) {
        WeaponInventory* s = weaponInventories[static_cast<size_t>(i)];
        // Row-locked slots take items (kept until the row is bought); level-locked ones never do.
        if (s->IsEmpty() && !s->IsLevelLocked()) return s;
    }
    return nullptr;
}

void WeaponManager::NewWeapon(int id, int level) {
    if (id < 0 || id > MAX_ID_CHARACTER || level < 0 || level > MAX_LEVEL_WEAPON) {
        engine::Log::Warning("NewWeapon: no item (" + std::to_string(id) + ", " + std::to_string(level) +
                             ")");
        return;
    }
    WeaponInventory* slot = FirstFreeSlot();
    if (!slot) {
        NewSlotInventory();
        slot = FirstFreeSlot();
        if (DataManager* dm = DataManager::Instance()) dm->SaveUnitUpgradeInfor();
    }
    if (slot) slot->SetWeapon(id, level, true);
    UnlockClassOf(id);
}

void WeaponManager::NewWeapon(int id, int level, int indexInvent) {
    WeaponInventory* slot = Slot(indexInvent);
    if (!slot) return;
    // Whatever the slot held is replaced, and neither id nor level is checked, so the caller must
    // pass valid ones.
    slot->SetWeapon(id, level, false);
}

void WeaponManager::NewWeapon(UpgrdAdsID unitClass, int level) {
    int c = static_cast<int>(unitClass);
    auto& records = Units()->unitLvData;
    if (c < 0 || c >= static_cast<int>(records.size())) return;
    // The count is raised and handed over for saving on each call, even when no hero is due yet.
    // With a claim amount of 3 and a count starting at 0, two calls only count and the third gives
    // the hero.
    records[static_cast<size_t>(c)].videoClaim += 1;
    if (DataManager* dm = DataManager::Instance()) dm->SaveUnitUpgradeInfor();
    if (records[static_cast<size_t>(c)].videoClaim < ClaimAmount(c)) return;
    NewWeapon(c + MIN_ID_CHARACTER, level);
}

void WeaponManager::OnClaimUnitByVideo(UpgrdAdsID unitClass, int level) {
    NewWeapon(unitClass, level);
}

void WeaponManager::UnlockClassOf(int id) {
    if (!IsCharacter(id)) return;
    auto& records = Units()->unitLvData;
    size_t c = static_cast<size_t>(id - MIN_ID_CHARACTER);
    if (c >= records.size() || records[c].CheckUnlockedUnit()) return;
    if (UpgradeManager* m = UpgradeManager::Instance()) m->UnlockUnit(static_cast<int>(c));
}

void WeaponManager::NewSlotInventory() {
    // The total is saved so that StartUp can build the row again; the row itself stays unbought,
    // and may become the next one for sale.
    indexInventory += NUMBER_CAN_UNLOCK;
    Store().SetInt(kIndexInvent, indexInventory);
    AppendRow();
    RefreshOpenNewSlot();
}

// ---- merging ---------------------------------------------------------------------------------------

void WeaponManager::Clear() {
    list_buttonWeapons.clear();
}

// The first call of a drag gives the source, the second the target, and only then does anything
// happen. Pairs that do not match are swapped, which is also how an item moves to an empty slot.
// Matching pairs open a claim, and the items stay in their slots until Button_Claim.
void WeaponManager::Merge_Add(int idWeapon, int levelWeapon, int indexInvent) {
    list_buttonWeapons.emplace_back(idWeapon, levelWeapon, indexInvent);
    if (list_buttonWeapons.size() != 2) return;
    const WeaponCraft source = list_buttonWeapons[0];
    const WeaponCraft target = list_buttonWeapons[1];
    // An empty source is dropped and the second entry takes its place as the source.
    if (source.id == -1) {
        list_buttonWeapons.erase(list_buttonWeapons.begin());
        return;
    }
    WeaponInventory* a = Slot(source.indexInvent);
    WeaponInventory* b = Slot(target.indexInvent);
    if (!a || !b) {
        Clear();
        return;
    }
    if (!IsSameCompareWeapon(source.id, source.level, target.id, target.level)) {
        Swap(*a, *b);
        Clear();
        return;
    }
    // The item was dropped on itself. The pair is left for the delayed Clear, as in the refusals
    // below.
    if (source.indexInvent == target.indexInvent) return;
    // Checked before the claim because Button_Claim adds 1 to the level without a limit of its
    // own.
    if (source.level > MAX_LEVEL_WEAPON - 1) {
        MessNotice::ShowNotice("WEAPON WAS MAX LEVEL");
        return;
    }
    // Merging the only equipped hero into the grid would leave the battle without a hero.
    if (b->indexWeapon == -1 && OnlyHero() == source.indexInvent) {
        MessNotice::ShowNotice("You Need At Least One Character");
        return;
    }
    sound::Play(Fx::Merge);
    Show(g_Claim, true);
    // Each id and level has its own key. The first merge of its kind plays the full popup and
    // waits for the player; later ones claim at once.
    const std::string key = DataKey::WeaponMerge(source.id, source.level);
    if (Store().GetInt(key, 1) != 1) {
        CancelScheduled("Clear");
        readyClaim = true;
        Button_Claim();
        return;
    }
    Store().SetInt(key, 0);
    // Button_Claim needs the pair when the player presses it, so the delayed Clear from PointerUp
    // must not empty it.
    CancelScheduled("Clear");
    for (int s = 0; s < 2; ++s) {
        StarCraft* star = tf_star[static_cast<size_t>(s)].Get();
        WeaponInventory* at = s == 0 ? a : b;
        if (!star || !star->Owner().Parent()) continue;
        auto parent = engine::UiLayout::Node(*star->Owner().Parent());
        if (!parent) continue;
        engine::Vec3 p = at->GetPosition();
        engine::Vec2 c = parent->CanvasCenter();
        // Local positions count from the parent's centre: a slot at (300, 200) under a parent
        // centred on (500, 400) gives (-200, -200). StarCraft then eases the star to the origin.
        star->transform().SetLocalPosition({p.x - c.x, p.y - c.y, 0.0f});
    }
    for (size_t s = 0; s < 2; ++s) {
        if (img_MergeFromBG[s]) img_MergeFromBG[s]->sprite = GetColor(source.id, 0, TypeInventory::Slot);
        if (img_MergeFromIcon[s]) img_MergeFromIcon[s]->sprite = GetSprite(source.id, source.level, false);
    }
    if (anim_Merger) {
        anim_Merger->ResetTrigger("default");
        anim_Merger->SetTrigger("merge");
    }
    SetClaim(source.id, source.level + 1);
    const bool hero = IsCharacter(source.id);
    Show(g_typeNewWeapon[0], !hero);
    Show(g_typeNewWeapon[1], hero);
    if (hero && txt_NameCharacter) {
        const auto& records = Units()->unitLvData;
        size_t c = static_cast<size_t>(source.id - MIN_ID_CHARACTER);
        txt_NameCharacter->text = c < records.size() ? records[c].name : std::string();
    }
    // The result is one level higher and labels count from 1: merging two items of level 2 makes
    // level 3, shown as 4.
    const std::string shown = engine::IntText(source.level + 2);
    if (hero && txt_NumberCharacter) txt_NumberCharacter->text = shown;
    if (!hero && txt_NumberWeapon) txt_NumberWeapon->text = "Lv." + shown;
    readyClaim = true;
    BackKey::Add(g_Claim.Get());
}

void WeaponManager::SetClaim(int id, int level) {
    if (img_ClaimIcon) img_ClaimIcon->sprite = GetSprite(id, level, false);
    if (img_ClaimBG) img_ClaimBG->sprite = GetColor(id, 0, TypeInventory::Slot);
    if (txt_att) txt_att->text = GetDamage(id, level);
    if (txt_mana) txt_mana->text = engine::IntText(GetManaCast(id, level));
}

void WeaponManager::Button_Claim() {
    if (readyClaim && list_buttonWeapons.size() == 2) {
        // Lowered at once so that a second press cannot make another item; it only hides the
        // popup.
        readyClaim = false;
        if (anim_Merger) anim_Merger->ResetTrigger("merge");
        const WeaponCraft source = list_buttonWeapons[0];
        const WeaponCraft target = list_buttonWeapons[1];
        WeaponInventory* from = Slot(source.indexInvent);
        WeaponInventory* to = Slot(target.indexInvent);
        // Both items must still be where the pair saw them, or the claim would make an item from nothing.
        if (from && to && from->GetId() == source.id && from->GetLevel() == source.level &&
            to->GetId() == target.id && to->GetLevel() == target.level) {
            // The result replaces the target in its own slot, with level + 1 kept in range by the
            // test in Merge_Add.
            NewWeapon(target.id, target.level + 1, target.indexInvent);
            if (mergeEffect) {
                engine::Vec3 p = to->GetPosition();
                if (auto* rt = mergeEffect->GetComponent<engine::RectTransform>()) {
                    // With both anchors at (0, 0), the canvas point from GetPosition can be used
                    // directly as the anchored position.
                    rt->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
                    rt->SetAnchoredPosition({p.x, p.y});
                }
                Show(mergeEffect, true);
                Schedule("HideMergeEffect", 0.4, [this] { Show(mergeEffect, false); });
            }
            SetClaim(target.id, target.level + 1);
            from->Destroy();
        }
        if (anim_Merger) anim_Merger->SetTrigger("default");
        // The popup's resting state is hidden.
        Show(g_Claim, false);
        Clear();
        SuggestSameWeapon();
    } else if (!readyClaim) {
        Show(g_Claim, false);
    }
    RemoveClaimPopup();
}

void WeaponManager::RemoveClaimPopup() {
    BackKey::Remove(g_Claim.Get());
}

void WeaponManager::Swap(WeaponInventory& a, WeaponInventory& b) {
    // The item and frame of a are held aside, as the next lines overwrite them. SetWeapon saves
    // both slots and keeps the equipment list current; the frame travels with the item.
    const int id = a.GetId(), level = a.GetLevel();
    const std::string frame = a.GetState();
    a.SetWeapon(b.GetId(), b.GetLevel(), false);
    a.SetState(b.GetState());
    b.SetWeapon(id, level, false);
    b.SetState(frame);
}

void WeaponManager::Sort() {
    sound::PressButton();
    const int end = std::min(index_Lock, SlotCount());
    auto at = [this](int i) -> WeaponInventory& { return *weaponInventories[static_cast<size_t>(i)]; };
    // Each pass compares slot i with the later ones and swaps the greater item forward, so the
    // order is descending and empty slots, with id -1, end up last.
    for (int i = BEGIN_INDEX_INVENTORY; i <= end - 2; ++i) {
        for (int j = i + 1; j <= end - 1; ++j) {
            WeaponInventory& si = at(i);
            WeaponInventory& sj = at(j);
            if (si.IsLevelLocked() || sj.IsLevelLocked()) continue;
            if (sortByID) {
                // Highest id first, then highest level: (id 1, level 2), (3, 0), (1, 5) becomes
                // (3, 0), (1, 5), (1, 2). After the first swap the ids differ, so the second test
                // cannot undo it.
                if (si.GetId() < sj.GetId()) Swap(si, sj);
                if (si.GetId() == sj.GetId() && si.GetLevel() < sj.GetLevel()) Swap(si, sj);
            } else if (sj.IsCharacter()) {
                // Heroes come before weapons, by level among themselves; weapons go by level and
                // then by id. A weapon (2, 3), a hero of level 0 and a weapon (1, 3) become hero,
                // (2, 3), (1, 3).
                if (!si.IsCharacter() || si.GetLevel() < sj.GetLevel()) Swap(si, sj);
            } else if (!si.IsCharacter()) {
                if (si.GetLevel() < sj.GetLevel()) Swap(si, sj);
                if (si.GetLevel() == sj.GetLevel() && si.GetId() < sj.GetId()) Swap(si, sj);
            }
        }
    }
    sortByID = !sortByID;
}

bool WeaponManager::CheckCompatibleDrop(TypeInventory type, int id, int /*level*/, int indexWeapon) {
    if (list_buttonWeapons.empty()) return false;
    const WeaponCraft& source = list_buttonWeapons[0];
    const WeaponInventory* from = Slot(source.indexInvent);
    if (!from) return false;
    // The only equipped hero may not go to a grid slot without a hero, since the swap would send
    // none back. A hero in the grid is allowed here, and Merge_Add refuses the case where the two
    // would merge.
    if (!IsCharacter(id) && indexWeapon == -1 && OnlyHero() == source.indexInvent) {
        MessNotice::ShowNotice("You Need At Least One Character");
        return false;
    }
    bool ok = true;
    switch (type) {
    case TypeInventory::Slot:
        // A swap sends this slot's item back to where the drag began, so an equipment source must
        // be able to take it: a weapon slot takes weapons, a hero slot takes heroes, and both
        // accept empty.
        if (from->type == TypeInventory::Weapon)
            ok = id < MIN_ID_CHARACTER;
        else if (from->type == TypeInventory::Character)
            ok = id == -1 || IsCharacter(id);
        break;
    case TypeInventory::Weapon:
        ok = source.id < MIN_ID_CHARACTER;
        break;
    case TypeInventory::Character:
        ok = IsCharacter(source.id);
        break;
    }
    if (!ok) MessNotice::ShowNotice("NOT COMPATIBLE");
    return ok;
}

// ---- suggestions, highlights, marks ----------------------------------------------------------------

void WeaponManager::ClearSuggest() {
    while (!suggest.empty()) {
        suggest.back()->SetSuggest(false);
        suggest.pop_back();
    }
}

void WeaponManager::SuggestSameWeapon() {
    ClearSuggest();
    const int end = std::min(index_Lock, SlotCount());
    for (int i = 0; i < end; ++i) {
        WeaponInventory* a = weaponInventories[static_cast<size_t>(i)];
        // Empty slots are passed over, or two of them could be offered as a pair.
        if (a->GetId() < 0 || a->IsLevelLocked()) continue;
        for (int j = i + 1; j < end; ++j) {
            WeaponInventory* b = weaponInventories[static_cast<size_t>(j)];
            if (b->IsLevelLocked()) continue;
            if (!IsSameCompareWeapon(a->GetId(), a->GetLevel(), b->GetId(), b->GetLevel())) continue;
            a->SetSuggest(true);
            b->SetSuggest(true);
            suggest.push_back(a);
            suggest.push_back(b);
            return;
        }
    }
}

void WeaponManager::HightLightWeapon(int index, int id, int level) {
    const int end = std::min(index_Lock, SlotCount());
    for (int i = 0; i < end; ++i) {
        WeaponInventory* s = weaponInventories[static_cast<size_t>(i)];
        // The pressed slot would match itself, so its index is left out.
        if (i == index || s->IsLevelLocked() || !IsSameCompareWeapon(s->GetId(), s->GetLevel(), id, level))
            continue;
        // Kept so DislightWeapon can undo exactly these slots, even if their items change in
        // between.
        list_HightLight.push_back(s);
        s->MergeHighlightActive();
    }
}

void WeaponManager::DislightWeapon() {
    for (WeaponInventory* s : list_HightLight)
        s->MergeHighlightDeactive();
    list_HightLight.clear();
}

void WeaponManager::AddLockTrigger(WeaponInventory& slot) {
    if (slot.trigger) slot.trigger->SetEnabled(false);
    list_trigger.push_back(&slot);
}

void WeaponManager::ClearTrigger() {
    for (WeaponInventory* s : list_trigger)
        if (s->trigger) s->trigger->SetEnabled(true);
    list_trigger.clear();
}

void WeaponManager::AddNewCaution(WeaponInventory& slot) {
    slot.New();
    if (std::find(list_NewWeapon.begin(), list_NewWeapon.end(), &slot) == list_NewWeapon.end())
        list_NewWeapon.push_back(&slot);
    Show(g_haveNewWeapon, true);
    // The inventory icon beats (UIManager.ExecuteAnim("IconInventBeat")) once the main screen exists.
}

void WeaponManager::RemoveNewCaution(WeaponInventory& slot) {
    slot.RemoveNew();
    // Cleared so that the next new item must come into view before its mark goes.
    slot.see = false;
    Erase(list_NewWeapon, &slot);
    Show(g_haveNewWeapon, !list_NewWeapon.empty());
    // ... and rests (UIManager.ExecuteAnim("IconInventIdle")).
}

void WeaponManager::SetPrestige(int id) {
    if (!IsCharacter(id)) return;
    size_t c = static_cast<size_t>(id - MIN_ID_CHARACTER);
    const auto& records = Units()->unitLvData;
    // GetSprite reads this cached value, so it must be updated before the icons are drawn again.
    if (c < records.size()) currentPrestige[c] = std::max(records[c].presLv - 1, 0);
    for (WeaponInventory* s : weaponInventories)
        if (s->GetId() == id) s->ChangeAsset(id);
}

void WeaponManager::Button_Inventory(Inventory tab) {
    const bool craft = tab == Inventory::Craft;
    Show(g_Craft.Go, craft);
    Show(g_Slot.Go, !craft);
    if (g_Craft.Img) g_Craft.Img->sprite = craft ? g_Craft.On : g_Craft.Off;
    if (g_Slot.Img) g_Slot.Img->sprite = craft ? g_Slot.Off : g_Slot.On;
}

void WeaponManager::UpdateSlotRandom(WeaponInventory& slot) {
    // The list holds slots, not items, so replacing one item with another needs no change. A
    // filled slot is listed once, which gives it an equal chance in the battle queue.
    auto it = std::find(list_WeaponSlotRandom.begin(), list_WeaponSlotRandom.end(), &slot);
    if (slot.IsEmpty()) {
        if (it != list_WeaponSlotRandom.end()) list_WeaponSlotRandom.erase(it);
    } else if (it == list_WeaponSlotRandom.end()) {
        list_WeaponSlotRandom.push_back(&slot);
    }
}

// ---- lookups ---------------------------------------------------------------------------------------

const WeaponUnit* WeaponManager::Unit(int id) const {
    if (!weaponUnits || id < 0 || id >= static_cast<int>(weaponUnits->size())) return nullptr;
    return &(*weaponUnits)[static_cast<size_t>(id)];
}

const WeaponTemplateData* WeaponManager::Template(int id, int level) const {
    const WeaponUnit* u = Unit(id);
    if (!u || level < 0 || level >= static_cast<int>(u->templates.size())) return nullptr;
    return &u->templates[static_cast<size_t>(level)];
}

std::string WeaponManager::GetSprite(int id, int level, bool shop) const {
    if (id == -1) return emptyIcon;
    if (id == -2) return goldIcon;
    if (IsWeapon(id)) {
        const WeaponUnit* u = Unit(id);
        if (!u || level < 0 || level >= static_cast<int>(u->sprite.size())) return emptyIcon;
        return u->sprite[static_cast<size_t>(level)];
    }
    const auto& lists = shop ? spriteItems : spriteNews;
    // For an id below MIN_ID_CHARACTER this wraps to a huge number; the tests on the next line
    // reject it before it is used.
    size_t c = static_cast<size_t>(id - MIN_ID_CHARACTER);
    if (!IsCharacter(id) || c >= lists.size() || lists[c].empty()) return emptyIcon;
    // The prestige is limited to look 4 and then to the list length: prestige 6 with three looks
    // gives index 2.
    size_t look = static_cast<size_t>(std::min(currentPrestige[c], 4));
    return lists[c][std::min(look, lists[c].size() - 1)];
}

std::string WeaponManager::GetColor(int id, int /*level*/, TypeInventory type) const {
    // The kind matters only for an empty slot; an item has the same background wherever it lies.
    if (id == -1) {
        switch (type) {
        case TypeInventory::Slot:
            return bg_SlotEmpty;
        case TypeInventory::Weapon:
            return bg_WeaponEmpty;
        case TypeInventory::Character:
            return bg_CharacterEmpty;
        }
        return emptyIcon;
    }
    if (id == -2) return bg_Gold;
    if (id < 0 || id >= static_cast<int>(bg_Weapon.size())) return emptyIcon;
    return bg_Weapon[static_cast<size_t>(id)];
}

int WeaponManager::GetManaCast(int id, int level) const {
    if (id < 0) return 0;
    // A hero has one cost at every level, while a weapon's comes from the template of its level.
    if (IsCharacter(id)) {
        const WeaponUnit* u = Unit(id);
        return u ? u->manaCast : 0;
    }
    const WeaponTemplateData* t = Template(id, level);
    return t ? t->manaCast : 0;
}

std::string WeaponManager::GetDamage(int id, int level) const {
    if (id < 0) return "0";
    if (IsCharacter(id)) {
        // Hero damage follows the class's upgrade record, so the item's level plays no part.
        size_t c = static_cast<size_t>(id - MIN_ID_CHARACTER);
        const auto& records = Units()->unitLvData;
        int presLv = c < records.size() ? records[c].presLv : 0;
        int lv = c < records.size() ? records[c].level : 0;
        return engine::GeneralText(UnitInformation::Of(static_cast<UnitClass>(c)).DamageAt(presLv, lv));
    }
    const WeaponTemplateData* t = Template(id, level);
    if (!t) return "0";
    // Damage is stored as a fraction: 0.5 is shown as 50. Id 1 is measured against enemy health,
    // the others against unit damage.
    return engine::GeneralText(t->damage * 100.0f) + (id == 1 ? "% enemy health" : "% unit damage");
}

// ---- random reward ids -----------------------------------------------------------------------------

int WeaponManager::GetRandomIDWeapon() const {
    return engine::Random::Global().RangeInclusive(0, 3);
}

int WeaponManager::GetRandomIDCharacter(TypeTreasure type) const {
    // u is the id after the last candidate. Outside Normal it depends on the player's level: level
    // 7 gives 7, so the draw runs from MIN_ID_CHARACTER to 6.
    int u = 5;
    if (type == TypeTreasure::Normal) {
        u = MIN_ID_CHARACTER + Units()->GetMaxUnlockedUnit();
    } else {
        int level = CurrentLevel();
        u = level < 3 ? 5 : level <= 4 ? 6 : level <= 9 ? 7 : level <= 14 ? 8 : 12;
    }
    // A bound of 5 or less leaves just the first hero, so nothing is drawn.
    if (u <= 5) return MIN_ID_CHARACTER;
    return engine::Random::Global().Range(MIN_ID_CHARACTER, u);
}

// ---- the battle queue ------------------------------------------------------------------------------

void WeaponManager::InitializeQueueWeapon() {
    constexpr size_t kQueued = 8, kEnough = 4;
    queue_Weapon.clear();
    // Slots are drawn from a copy without putting them back, so each filled slot comes up once
    // before one repeats. Three slots give 3, then 6 entries and stop, since 6 is above kEnough;
    // five slots stop after one round, and ten stop at 8.
    std::vector<WeaponInventory*> work = list_WeaponSlotRandom;
    bool queuedThisRound = false;
    while (queue_Weapon.size() < kQueued) {
        if (work.empty()) {
            // A round that queued nothing would refill forever.
            if (queue_Weapon.size() > kEnough || !queuedThisRound) break;
            work = list_WeaponSlotRandom;
            queuedThisRound = false;
            if (work.empty()) break;
        }
        size_t k = static_cast<size_t>(engine::Random::Global().Index(work.size()));
        WeaponInventory* slot = work[k];
        work.erase(work.begin() + static_cast<std::ptrdiff_t>(k));
        // Destroy empties a slot without updating list_WeaponSlotRandom, so an empty one can still
        // be listed.
        if (slot->IsEmpty()) continue;
        queue_Weapon.push_back(slot);
        queuedThisRound = true;
    }
}

void WeaponManager::QueuePush(int id, int level) {
    for (WeaponInventory* s : list_WeaponSlotRandom) {
        if (s->GetId() == id && s->GetLevel() == level) {
            queue_Weapon.push_back(s);
            return;
        }
    }
}

WeaponInventory* WeaponManager::RandomItem() {
    if (queue_Weapon.empty()) return nullptr;
    // The draw was made when the queue was built, so this takes entries in order. The slot is
    // returned, not a copy of its item, so the caller sees what it holds now.
    WeaponInventory* s = queue_Weapon.front();
    queue_Weapon.pop_front();
    return s;
}
