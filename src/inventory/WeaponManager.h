#pragma once
// The player's collection: the slot list (equipment row 0 ... 7, then the grid in rows of five), item
// identity, the grid's persistence, the merge protocol with its claim popup, sorting, suggestions, the
// icon and info lookups, the random reward ids, and the queue the battle buttons draw from.
//
// An item is a pair (id, level): id -1 empty, -2 gold (display only), 0 ... 3 the weapon chains,
// 4 ... 11 the heroes (UnitClass = id - 4); levels 0 ... 8, shown as level + 1.
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/UpgrdAdsID.h"
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "inventory/ButtonInventory.h"
#include "inventory/Inventory.h"
#include "inventory/ListSimpleLock.h"
#include "inventory/SimpleLock.h"
#include "inventory/StarCraft.h"
#include "inventory/TypeInventory.h"
#include "inventory/UIUnitDrag.h"
#include "inventory/WeaponCraft.h"
#include "weapons/WeaponUnit.h"

class WeaponInventory;
class Button_Weapon;
class DragDropWeapon;

class WeaponManager : public Singleton<WeaponManager> {
public:
    static constexpr int MIN_ID_CHARACTER = 4;
    static constexpr int MAX_ID_CHARACTER = 11;
    static constexpr int MAX_LEVEL_WEAPON = 8;
    static constexpr int BEGIN_INDEX_INVENTORY = 8;
    static constexpr int INDEX_START_LOCK = 28;
    static constexpr int NUMBER_CAN_UNLOCK = 5;
    // Height the grid container grows by per added row.
    static constexpr float kRowHeight = 175.0f;
    // Before this map level new items skip grid slots 8 and 9.
    static constexpr int kLevelFullGrid = 4;
    static constexpr int kFirstGridSlotEarly = 10;

    // Box types of the loot boxes (Treasure.TypeTreasure).
    enum class TypeTreasure { Normal = 0, Video = 1, Epic = 2, Gold = 3 };

    // WeaponUnit by item id; by default the process-wide asset.
    const std::vector<WeaponUnit>* weaponUnits = nullptr;
    std::vector<WeaponInventory*> weaponInventories;
    int indexInventory = 0;
    int index_Lock = INDEX_START_LOCK;
    // One per grid column; new rows are cloned from them.
    std::vector<engine::Ref<engine::SceneObject>> slotTemplates;
    engine::Ref<engine::RectTransform> tf_slotInventoy;
    std::vector<WeaponCraft> list_buttonWeapons;
    bool readyClaim = false;
    std::vector<WeaponInventory*> list_WeaponSlotRandom;
    std::deque<WeaponInventory*> queue_Weapon;
    std::vector<WeaponInventory*> list_trigger;
    std::vector<WeaponInventory*> suggest; // used as a stack
    std::vector<WeaponInventory*> list_HightLight;
    std::vector<WeaponInventory*> list_NewWeapon;
    std::array<int, 10> currentPrestige{};
    bool sortByID = true;

    // Sprites (names the front end draws).
    std::vector<std::string> sp_StateButton;
    std::string bg_CharacterEmpty;
    std::string bg_WeaponEmpty;
    std::string bg_SlotEmpty;
    std::string bg_Gold;
    std::string emptyIcon;
    std::string goldIcon;
    std::vector<std::string> bg_Weapon;                // by id
    std::vector<std::vector<std::string>> spriteItems; // by class, then prestige look (shop)
    std::vector<std::vector<std::string>> spriteNews;  // by class, then prestige look (grid)

    // The claim popup.
    engine::Ref<engine::SceneObject> g_Claim;
    engine::Ref<engine::Image> img_ClaimBG;
    engine::Ref<engine::Image> img_ClaimIcon;
    engine::Ref<engine::Text> txt_NameCharacter;
    engine::Ref<engine::Text> txt_NumberCharacter;
    engine::Ref<engine::Text> txt_NumberWeapon;
    engine::Ref<engine::Text> txt_att;
    engine::Ref<engine::Text> txt_mana;
    std::array<engine::Ref<engine::SceneObject>, 2> g_typeNewWeapon; // [0] weapon, [1] character
    engine::Ref<engine::Animator> anim_Merger;
    // The two merged items that anim_Merger's "merge" flies together.
    std::array<engine::Ref<engine::Image>, 2> img_MergeFromBG;
    std::array<engine::Ref<engine::Image>, 2> img_MergeFromIcon;
    std::array<engine::Ref<StarCraft>, 2> tf_star;
    engine::Ref<engine::SceneObject> mergeEffect;

    engine::Ref<engine::SceneObject> g_haveNewWeapon;
    ButtonInventory g_Craft;
    ButtonInventory g_Slot;
    // The floating icon of an inventory drag.
    engine::Ref<UIUnitDrag> uiUnitDrag;

    // Adding items.
    void NewWeapon(int id, int level);
    void NewWeapon(int id, int level, int indexInvent);
    void NewWeapon(UpgrdAdsID unitClass, int level);
    // Videos that claim a class ("UnitDatas/CharacterVideoClaim"), or 1 (reported) when the file lacks it.
    static int ClaimAmount(int unitClass);
    void NewSlotInventory();

    // The merge protocol.
    void Merge_Add(int idWeapon, int levelWeapon, int indexInvent);
    void Clear();
    void Button_Claim();
    void SetClaim(int id, int level);
    void Swap(WeaponInventory& a, WeaponInventory& b);
    void Sort();
    bool CheckCompatibleDrop(TypeInventory type, int id, int level, int indexWeapon);

    // Suggestions, highlights, pointer receivers, new-item marks.
    void SuggestSameWeapon();
    void ClearSuggest();
    void HightLightWeapon(int index, int id, int level);
    void DislightWeapon();
    void AddLockTrigger(WeaponInventory& slot);
    void ClearTrigger();
    void AddNewCaution(WeaponInventory& slot);
    void RemoveNewCaution(WeaponInventory& slot);

    void SetPrestige(int id);
    void Button_Inventory(Inventory tab);
    // The equipment slot list: add when not empty and not present, remove when empty.
    void UpdateSlotRandom(WeaponInventory& slot);

    // Lookups.
    std::string GetSprite(int id, int level, bool shop) const;
    std::string GetColor(int id, int level, TypeInventory type) const;
    std::string GetDamage(int id, int level) const;
    int GetManaCast(int id, int level) const;
    static bool IsWeapon(int id) { return id < MIN_ID_CHARACTER; }
    static bool IsCharacter(int id) { return id >= MIN_ID_CHARACTER && id <= MAX_ID_CHARACTER; }
    static bool IsSameCompareWeapon(int id1, int level1, int id2, int level2) {
        return id1 == id2 && level1 == level2;
    }

    // Random reward ids.
    int GetRandomIDWeapon() const;
    int GetRandomIDCharacter(TypeTreasure type) const;

    // The battle queue.
    void InitializeQueueWeapon();
    void QueuePush(int id, int level);
    WeaponInventory* RandomItem();

    // --- slot unlocking ---
    // The level locks; by default the process-wide asset. `simpleLocks` are its records with this run's
    // lock state.
    const ListSimpleLock* simpleLock = nullptr;
    std::vector<SimpleLock> simpleLocks;
    // The buy-row popup and its price; the buy-row control (OpenNewSlot) and the price it shows.
    engine::Ref<engine::SceneObject> popup_newUnlock;
    engine::Ref<engine::Text> txt_CoinUnlock;
    engine::Ref<engine::SceneObject> g_OpenNewSlot;
    engine::Ref<engine::Text> txt_OpenNewSlotPrice;

    // Row locks at start-up.
    void InitialLockInventory();
    // The price of the next row, or -1 when no price is left.
    int GetCoinUnlock() const;
    // A price is left and the next five slots exist.
    bool CanUnlockRow() const;
    void ActivePopupUnlockSlot(bool active);
    // The popup's confirm: pays the price and opens the row, or "NOT ENOUGH COIN!!!".
    void CheckUnlock();
    void UnlockNewChain();
    // Closes the popup without buying.
    void CloseUnlockPopup();
    // Level locks at start-up, after the grid has been loaded.
    void InitialSimpleLock();
    // Opens the level locks of every record up to `level`, and notes that `level` has been reached.
    void CheckUnSimpleLock(int level);
    // The buy-row control: shown on the first locked row while a row can be bought.
    void RefreshOpenNewSlot();
    // --- end slot unlocking ---

    WeaponInventory* Slot(int index) const;
    int SlotCount() const { return static_cast<int>(weaponInventories.size()); }
    // The number of grid slots in the scene as built, before rows added at run time.
    int configuredSlotCount = 0;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // --- battle buttons ---
    // The row of weapon buttons (index order) and the preview; the battle drag.
    std::vector<Button_Weapon*> buttonSlot_Weapons;
    Button_Weapon* slot_Next = nullptr;
    DragDropWeapon* dropWeapon = nullptr;
    // The deal animation: a card in the preview's colours that flies to the button it refills.
    engine::Ref<engine::Animator> anim_DealWeapon;
    engine::Ref<engine::Image> img_DealBG;
    engine::Ref<engine::Image> img_DealIcon;
    // What is shown for a battle: the row, the preview, the mana bar and the cancel zone.
    engine::Ref<engine::SceneObject> g_BattleButtons;
    // The button a drag abort resets (-1: none).
    int m_IndexCancel = -1;

    void RandomNewWeapon();
    int GetIdNext() const;
    int GetLevelNext() const;
    void AnimNewWeapon(int id, int level, int index);
    void CheckSlotHaveCharacter(int index);
    void CancelDrop();
    // The fight's deal: the queue from the equipment, the row shown (each button takes its item) and
    // every button's ReloadMana on the game manager's reload callback.
    void DealBattleButtons();
    void HideBattleButtons();
    // --- end battle buttons ---

private:
    const WeaponUnit* Unit(int id) const;
    const WeaponTemplateData* Template(int id, int level) const;
    // The first empty slot from the start index on, or nullptr.
    WeaponInventory* FirstFreeSlot() const;
    // Adds a row of five slots without storing anything (start-up and NewSlotInventory).
    void AppendRow();
    void StartUp();
    void UnlockClassOf(int id);
    void RemoveClaimPopup();
    void OnClaimUnitByVideo(UpgrdAdsID unitClass, int level);
};
