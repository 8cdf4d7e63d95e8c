/*
 * Runs the loot boxes end to end: stock and price live in the key-value store, a cooldown governs
 * the free box, and weighted tables decide what an opening pays. A control checks and takes its
 * payment, then calls an opening, which resets the claim screen, draws and grants each item at
 * once, fills the reveal slots and reports the box kind. The slots and the chest animation only
 * present what is already owned, so skipping or closing a screen loses nothing. OnCreate must
 * build the tables and restore the cooldown before anything is opened; afterwards cooldown events
 * switch the free box between its free and video modes.
 */
#include "rewards/Treasure.h"

#include "fx/SoundManager.h"
#include "services/AnalyticsManager.h"
#include "services/NotificationManager.h"

#include <algorithm>
#include <climits>

#include "core/CdType.h"
#include "core/EventKey.h"
#include "core/EventManager.h"
#include "core/FindOnly.h"
#include "core/FormatTextHelper.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/store/KeyValueStore.h"
#include "game/ConfigAssets.h"
#include "game/DataKey.h"
#include "game/DataManager.h"
#include "inventory/TypeInventory.h"
#include "inventory/WeaponInventory.h"
#include "ui/BackKey.h"
#include "ui/MessNotice.h"
#include "ui/RewardedVideo.h"
#include "ui/UIManager.h"

namespace {
constexpr const char* kNormalBox = "NormalBox";
constexpr const char* kEpicBox = "EpicBox";
constexpr const char* kCoinNormalBox = "coinNormalBox";
constexpr const char* kNotEnoughGold = "NOT ENOUGH GOLD!!!";
constexpr const char* kNotEnoughGem = "NOT ENOUGH GEM!!!";
constexpr const char* kVideoUnavailable = "VIDEO UNAVAILABLE";
constexpr int kTutorialHeroId = 4;
constexpr int kTutorialSlot = 8;
// Passed to NextBox when no follow-up control belongs on the screen; also the start value of
// currentBox.
constexpr int kNoneBox = -1;

using sound::PressButton;

// Unassigned scene references are skipped, so the callers can pass optional controls without
// checking them first.
void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}
bool Shown(const engine::Ref<engine::SceneObject>& o) {
    return o && o->ActiveSelf();
}
DataManager& Data() {
    return *DataManager::Instance();
}
engine::KeyValueStore& Store() {
    return engine::Engine::Current().Store();
}
// A fresh uniform real in [0, 100) below `percent`.
bool Chance(double percent) {
    return engine::Random::Global().Real(0.0, 100.0) < percent;
}
// The stored stock or price; a value of another type or out of range is reported and read as `fallback`.
int StoredCount(const char* key, int fallback, int minimum) {
    // A missing key is the normal first run and gives the fallback without a warning. Nothing is
    // written here; the repaired value reaches the store because OnCreate hands the result to the
    // matching setter.
    engine::KeyValueStore& store = Store();
    if (!store.HasKey(key)) return fallback;
    if (store.TypeOf(key) != engine::StoreType::Int) {
        engine::Log::Warning(std::string("\"") + key + "\" does not hold an int; using " +
                             std::to_string(fallback));
        return fallback;
    }
    const int value = store.GetInt(key, fallback);
    if (value < minimum) {
        engine::Log::Warning(std::string("\"") + key + "\" holds " + std::to_string(value) + ", below " +
                             std::to_string(minimum) + "; using " + std::to_string(fallback));
        return fallback;
    }
    return value;
}
// Expects b to be zero or more: with a negative b, INT_MAX - b would itself overflow. For example
// a = INT_MAX - 5 and b = 10 gives INT_MAX instead of wrapping.
int SaturatingAdd(int a, int b) {
    return a > INT_MAX - b ? INT_MAX : a + b;
}
UIManager* Ui() {
    return UIManager::Existing();
}
void HudGold(const std::string& text) {
    if (UIManager* ui = Ui()) ui->SetGold(text);
}
void HudGem(const std::string& text) {
    if (UIManager* ui = Ui()) ui->SetGem(text);
}
} // namespace

const char* BoxTypeName(Box_Type type) {
    switch (type) {
    case Box_Type::Normal:
        return "Normal";
    case Box_Type::Epic:
        return "Epic";
    case Box_Type::Video:
        return "Video";
    case Box_Type::Normalx10:
        return "Normalx10";
    case Box_Type::Epicx10:
        return "Epicx10";
    }
    return "Normal";
}

// ---------------------------------------------------------------------------------------------
// Summary records

bool OpenWeapon::IsSame(int otherId, int otherLevel) {
    // Despite its name this changes the line: a match also raises number. Call it once per drawn
    // item and stop at the first match, or the item is counted twice.
    if (id != otherId || level != otherLevel) return false;
    ++number;
    return true;
}

// Merges equal draws, so the summary has one line per id and level pair. Drawing id 2 at level 0
// twice and at level 1 once leaves two lines, with number 2 and 1.
void ListOpen::NewWeapon(int id, int level) {
    for (OpenWeapon& line : list)
        if (line.IsSame(id, level)) return;
    list.push_back(OpenWeapon{id, level, 1});
}
void ListOpen::NewGold(int g) {
    gold = SaturatingAdd(gold, g);
}
void ListOpen::Clear() {
    list.clear();
    gold = 0;
}

// ---------------------------------------------------------------------------------------------
// ChestUI and NormalLBoxBtn

void ChestUI::OnEnable() {
    // Speed 0 freezes the pop animation on its start until Reveal runs. The delay is read here, so
    // a caller must set it before the object is enabled.
    if (anim) anim->speed = 0;
    Schedule("Reveal", delay, [this] { Reveal(); });
}

void ChestUI::Reveal() {
    if (group) group->opacity = 1;
    if (anim) anim->speed = 1;
}

// Undoes what Reveal did, so the next enabling starts hidden. The pending Reveal is cancelled
// because it would otherwise show a slot that has since been closed.
void ChestUI::OnDisable() {
    CancelScheduled("Reveal");
    // When slot is the component's own object it is left alone; switching it off here would
    // deactivate the very object that is being disabled.
    if (slot && slot.Get() != &Owner()) slot->SetActive(false);
    if (group) group->opacity = 0;
}

// Fills a slot of the ten-box summary. A level of -1 means the item has no level to show, and
// txt_Type is hidden from a number of 100 up, as for a gold sum.
void ChestUI::SetContent(const std::string& iconSprite, const std::string& bgSprite, int number, int level) {
    Show(slot, true);
    if (icon) icon->sprite = iconSprite;
    if (bg) bg->sprite = bgSprite;
    if (txt_Number) txt_Number->text = std::to_string(number);
    if (txt_Type) txt_Type->Owner().SetActive(number < 100);
    if (txt_Level) {
        txt_Level->text = std::to_string(level);
        txt_Level->Owner().SetActive(level != -1);
    }
}

void NormalLBoxBtn::SetClaimByFree() {
    Show(g_Free, true);
    Show(g_Video, false);
    Show(g_CountDown, false);
}
// Like every video offer, the video control shows only while a video can play.
void NormalLBoxBtn::SetClaimByVideo() {
    Show(g_Free, false);
    Show(g_Video, RewardedVideo::Available());
    Show(g_CountDown, true);
}
// Picks the mode each time the button appears, since cooldown events may have passed while it was
// hidden. Without a Treasure in the scene it shows the free control.
void NormalLBoxBtn::OnEnable() {
    Treasure* t = Treasure::Existing();
    if (t && !t->FreeBoxAvailable())
        SetClaimByVideo();
    else
        SetClaimByFree();
}

// ---------------------------------------------------------------------------------------------
// Start-up, listeners, the cooldown's life

Treasure* Treasure::Existing() {
    if (Treasure* live = CachedInstance()) return live;
    return FindOnly<Treasure>::Get();
}

void Treasure::OnCreate() {
    NotificationManager::Register(CdType::CD_NBOX, content);
    // Set again here, so a different value given to the field before start-up does not last. A
    // later change takes effect when ClaimFree copies it into the cooldown.
    maxNBoxCdTime = 600.0;
    normalLBoxTime = std::make_shared<CoolDown>(
        EventKey::OnEnableClaimNBoxUI, EventKey::OnDisableClaimNBoxUI, EventKey::OnSetNBoxTimeTxt,
        DataKey::normalLBoxCdTime, DataKey::normalLBoxOldDate, maxNBoxCdTime, CdType::CD_NBOX, true);
    normalLBoxTime->Restore();

    BuildTables();
    SetNumberNormalBox(StoredCount(kNormalBox, 0, 0));
    SetNumberEpicBox(StoredCount(kEpicBox, 0, 0));
    // A price below the first one is no price the game ever set.
    SetCoinNormalBox(StoredCount(kCoinNormalBox, INIT_COIN_NORMAL, INIT_COIN_NORMAL));
    // Restore reported through the bus before this component listens: show its outcome directly, after
    // the stock so that a free box shows on the badge.
    if (normalLBoxTime->IsCooldown())
        SetVideoMode();
    else
        SetFreeMode();
    Show(btn_ButtonSkip, false);
    Show(g_MoreTreasure, false);
}

void Treasure::BuildTables() {
    // The shared asset is used only when all three lists are empty. Filling just one by hand keeps
    // the asset out, and the check below then decides whether the rows are usable.
    if (treasureRates_Weapon.empty() && treasureRates_Hero.empty() && treasureRates_Gold.empty()) {
        const TreasureRates& rates = ConfigAssets::TreasureRates();
        treasureRates_Weapon = rates.treasureRates_Weapon;
        treasureRates_Hero = rates.treasureRates_Hero;
        treasureRates_Gold = rates.treasureRates_Gold;
    }
    // Rows set by hand may be short: fall back to the built-in rows rather than read past them.
    if (!TreasureRates{treasureRates_Weapon, treasureRates_Hero, treasureRates_Gold}.Validate().empty()) {
        engine::Log::Warning("Treasure: unusable rate rows; using the built-in rates");
        TreasureRates b = TreasureRates::BuiltIn();
        treasureRates_Weapon = b.treasureRates_Weapon;
        treasureRates_Hero = b.treasureRates_Hero;
        treasureRates_Gold = b.treasureRates_Gold;
    }
    const auto& W = treasureRates_Weapon;
    const auto& H = treasureRates_Hero;
    const auto& G = treasureRates_Gold;
    // Weights count relative to their own table's sum: 100 here, 1000 in the three tables below.
    // So W[0] at 90 is 90% of normal draws, while W[0] at 550 is 55% of video draws. Each table is
    // cleared first so that a second call does not add the rows twice.
    NormalChance.ClearTable();
    NormalChance.AddItem(W[0], 90);
    NormalChance.AddItem(H[0], 10);
    VideoChance.ClearTable();
    VideoChance.AddItem(W[0], 550);
    VideoChance.AddItem(W[1], 100);
    VideoChance.AddItem(H[0], 300);
    VideoChance.AddItem(H[1], 50);
    EpicChance.ClearTable();
    EpicChance.AddItem(W[0], 300);
    EpicChance.AddItem(W[1], 150);
    EpicChance.AddItem(W[2], 75);
    EpicChance.AddItem(W[3], 25);
    EpicChance.AddItem(H[0], 275);
    EpicChance.AddItem(H[1], 150);
    EpicChance.AddItem(H[2], 25);
    GoldChance.ClearTable();
    const int goldWeights[] = {300, 270, 220, 150, 35, 25};
    for (size_t i = 0; i < 6; ++i)
        GoldChance.AddItem(G[i], goldWeights[i]);
}

void Treasure::OnEnable() {
    Listen(true);
}
void Treasure::OnDisable() {
    Listen(false);
}

void Treasure::Listen(bool on) {
    // Makes repeated calls harmless: without the flag a second enable would register the same
    // handlers again and each event would run them twice.
    if (on == listening_) return;
    listening_ = on;
    struct Entry {
        const char* key;
        void (Treasure::*method)();
    };
    const Entry entries[] = {
        {EventKey::OnEnableClaimNBoxUI, &Treasure::SetFreeMode},
        {EventKey::OnDisableClaimNBoxUI, &Treasure::SetVideoMode},
        {EventKey::OnSetNBoxTimeTxt, &Treasure::OnNBoxTimeText},
    };
    for (const Entry& e : entries) {
        if (on)
            EventManager::StartListening(e.key, this, e.method);
        else
            EventManager::StopListening(e.key, this, e.method);
    }
}

void Treasure::OnUpdate() {
    if (normalLBoxTime) normalLBoxTime->CountingCdTime();
}
// Saves on losing focus and restores on regaining it, so the cooldown is brought up to date after
// time spent in the background. OnApplicationPause only saves; the way back is handled here.
void Treasure::OnApplicationFocus(bool focused) {
    if (!normalLBoxTime) return;
    if (focused)
        normalLBoxTime->Restore();
    else
        normalLBoxTime->Save();
}
void Treasure::OnApplicationPause(bool paused) {
    if (paused && normalLBoxTime) normalLBoxTime->Save();
}
void Treasure::OnApplicationQuit() {
    if (normalLBoxTime) normalLBoxTime->Save();
}

// The countdown text is shown and hidden with the free-box button's countdown.
void Treasure::SetFreeMode() {
    Show(btn_ClaimFree, true);
    // A free box is reason enough for the badges, so they are switched on without looking at the
    // stock. Leaving this mode goes through RefreshNotice, since stocked boxes may still keep them
    // up.
    for (auto& n : g_Notice)
        Show(n, true);
    Show(btn_ClaimVideo, false);
    if (normalLBoxBtn) normalLBoxBtn->SetClaimByFree();
}
// The cooldown must already be running when this is called: RefreshNotice asks FreeBoxAvailable,
// and would otherwise keep the badges up for the free box. The text is written at once so the
// countdown does not show an old value until the next event.
void Treasure::SetVideoMode() {
    Show(btn_ClaimFree, false);
    Show(btn_ClaimVideo, RewardedVideo::Available());
    if (normalLBoxBtn) normalLBoxBtn->SetClaimByVideo();
    RefreshNotice();
    OnNBoxTimeText();
}
void Treasure::OnNBoxTimeText() {
    if (txt_NBoxTime && normalLBoxTime)
        txt_NBoxTime->text = FormatTextHelper::ConvertSecondsToDateTimeFormat(3, normalLBoxTime->cdTime);
}

// ---------------------------------------------------------------------------------------------
// Stock and price

int Treasure::NumberNormalBox() const {
    // Reads the store each time, so there is no second copy of the stock to keep in step. A
    // negative stored value counts as an empty stock.
    return std::max(0, Store().GetInt(kNormalBox, 0));
}
int Treasure::NumberEpicBox() const {
    return std::max(0, Store().GetInt(kEpicBox, 0));
}

// A negative count is ignored, leaving store and controls as they were. The store is written first
// because RefreshNotice reads the count back from it.
void Treasure::SetNumberNormalBox(int n) {
    if (n < 0) return;
    Store().SetInt(kNormalBox, n);
    RefreshNotice();
    Show(btn_Button_OpenNormalBox, n > 0);
    if (txt_NumberNormalBox) txt_NumberNormalBox->text = std::to_string(n);
}

void Treasure::SetNumberEpicBox(int n) {
    if (n < 0) return;
    Store().SetInt(kEpicBox, n);
    RefreshNotice();
    Show(btn_Button_OpenEpicBox, n > 0);
    if (txt_NumberEpicBox) txt_NumberEpicBox->text = std::to_string(n);
    // The ten-box control needs a full ten in stock: at 9 it is hidden, at 10 it shows.
    Show(btn_Button_OpenEpicBoxX10, n >= 10);
}

void Treasure::SetCoinNormalBox(int c) {
    coinNormalBox = c;
    for (auto& t : txt_CoinBuyBox)
        if (t) t->text = std::to_string(c);
    Store().SetInt(kCoinNormalBox, c);
}

// The free box counts too: a badge left up after the free box was taken would point at nothing.
void Treasure::RefreshNotice() {
    const bool any = NumberNormalBox() > 0 || NumberEpicBox() > 0 || FreeBoxAvailable();
    for (auto& n : g_Notice)
        Show(n, any);
}

// Adds one epic box to the stock without opening it.
void Treasure::SpinEpicBox() {
    SetNumberEpicBox(SaturatingAdd(NumberEpicBox(), 1));
    for (auto& n : g_Notice)
        Show(n, true);
}

// ---------------------------------------------------------------------------------------------
// Draws

int Treasure::RandomItemId(const WeaponRate& row, TypeTreasure type) const {
    // Only weapon or character is decided by the row; the id is picked by the WeaponManager, with
    // the box type passed on for characters. Without a manager a weapon id from 0 to 3 or the
    // first character id is used, so a draw still yields an id.
    WeaponManager* wm = WeaponManager::Instance();
    if (row.type == TreasureItemType::Weapon)
        return wm ? wm->GetRandomIDWeapon() : engine::Random::Global().RangeInclusive(0, 3);
    return wm ? wm->GetRandomIDCharacter(type) : WeaponManager::MIN_ID_CHARACTER;
}

// Draws one item, grants it and shows it in the slot at index. The grant comes before the display,
// so an index without a slot still pays out.
void Treasure::Open(TypeTreasure type, int index) {
    WeaponManager* wm = WeaponManager::Instance();
    const std::string currencyBg =
        wm ? wm->GetColor(-2, 0, TypeInventory::Slot) : std::string("bg_item_gold");
    if (type == TypeTreasure::Gold) {
        const WeaponRate row = GoldChance.GetRandomItem();
        // The gold grows with the player's level: a row value of 3 at level 5 gives 3 * 5 * 100 =
        // 1500. The product is formed in 64 bits and then capped, as it could overflow an int.
        const long long wide = static_cast<long long>(row.value) * Data().GetCurrentLevel() * GOLD_SCALE;
        const int amount = static_cast<int>(std::min<long long>(wide, INT_MAX));
        Data().ClaimGold(amount);
        HudGold(std::to_string(Data().GetGold()));
        SetWeaponClaim(index, coinIcon, currencyBg, "+", amount);
        return;
    }
    const ChanceTable<WeaponRate>& table = type == TypeTreasure::Normal  ? NormalChance
                                           : type == TypeTreasure::Video ? VideoChance
                                                                         : EpicChance;
    const WeaponRate row = table.GetRandomItem();
    const int id = RandomItemId(row, type);
    // Levels are stored from 0 and shown from 1, hence the level + 1 in the label below.
    const int level = row.value;
    if (wm) wm->NewWeapon(id, level);
    SetWeaponClaim(index, wm ? wm->GetSprite(id, level, true) : std::string(),
                   wm ? wm->GetColor(id, level, TypeInventory::Slot) : std::string(), "LEVEL", level + 1);
}

void Treasure::SetWeaponClaim(int index, const std::string& iconSprite, const std::string& bgSprite,
                              const std::string& label, int number) {
    // Each call sets this anew, so the last slot filled decides. Openings fill slots in rising
    // order, which leaves it on once index 3 or 4 is reached.
    Show(g_MoreTreasure, index >= 3);
    if (index < 0 || index >= static_cast<int>(treasureUI.size())) return;
    ChestUI* ui = treasureUI[static_cast<size_t>(index)].Get();
    if (!ui) return;
    // Staggers the reveal: slot 0 at once, slot 1 after 0.3 s, slot 2 after 0.6 s. It has to be
    // set before the object is switched on again, as OnEnable schedules with it.
    ui->delay = static_cast<float>(index) * kSlotDelay;
    if (ui->txt_Type) ui->txt_Type->text = label;
    // Shown again so its reveal starts over with the new delay.
    ui->Owner().SetActive(false);
    ui->Owner().SetActive(true);
    // Must follow the off and on above, because ChestUI::OnDisable hides the slot object.
    Show(ui->slot, true);
    if (ui->bg) ui->bg->sprite = bgSprite;
    if (ui->icon) ui->icon->sprite = iconSprite;
    if (ui->txt_Number) ui->txt_Number->text = std::to_string(number);
    if (ui->txt_Level) ui->txt_Level->Owner().SetActive(false);
    if (ui->txt_Type) ui->txt_Type->Owner().SetActive(true);
}

// Grants one draw like Open, but collects it in listOpen instead of showing it; SetClaimx10
// displays the sum. Types other than Normal and Gold draw from the epic table.
void Treasure::Openx10(TypeTreasure type) {
    if (type == TypeTreasure::Gold) {
        const WeaponRate row = GoldChance.GetRandomItem();
        const long long wide = static_cast<long long>(row.value) * Data().GetCurrentLevel() * GOLD_SCALE;
        const int amount = static_cast<int>(std::min<long long>(wide, INT_MAX));
        Data().ClaimGold(amount);
        HudGold(std::to_string(Data().GetGold()));
        listOpen.NewGold(amount);
        return;
    }
    const WeaponRate row = (type == TypeTreasure::Normal ? NormalChance : EpicChance).GetRandomItem();
    const int id = RandomItemId(row, type);
    if (WeaponManager* wm = WeaponManager::Instance()) wm->NewWeapon(id, row.value);
    listOpen.NewWeapon(id, row.value);
}

// Lays out the merged lines of listOpen, one per slot, followed by a slot for the gold. Items are
// granted already, so lines beyond kSummaryLines are owned but get no slot.
void Treasure::SetClaimx10() {
    WeaponManager* wm = WeaponManager::Instance();
    const int lines = static_cast<int>(listOpen.list.size());
    const int shown = std::min(lines, kSummaryLines);
    for (int i = 0; i < shown; ++i) {
        if (i >= static_cast<int>(slotBoxs_x10.size())) break;
        ChestUI* ui = slotBoxs_x10[static_cast<size_t>(i)].Get();
        if (!ui) continue;
        const OpenWeapon& line = listOpen.list[static_cast<size_t>(i)];
        // Delay, then off and on, then content: OnEnable reads the delay, and OnDisable hides the
        // slot that SetContent shows again.
        ui->delay = static_cast<float>(i) * kSlotDelayX10;
        ui->Owner().SetActive(false);
        ui->Owner().SetActive(true);
        ui->SetContent(wm ? wm->GetSprite(line.id, line.level, true) : std::string(),
                       wm ? wm->GetColor(line.id, line.level, TypeInventory::Slot) : std::string(),
                       line.number, WeaponManager::IsCharacter(line.id) ? line.level + 1 : -1);
    }
    // The gold takes the first slot after the items. With 7 lines these fill slots 0 to 6 and the
    // gold goes to slot 7; with 30 or more it goes to slot 30, the last of 31.
    if (shown < static_cast<int>(slotBoxs_x10.size())) {
        if (ChestUI* ui = slotBoxs_x10[static_cast<size_t>(shown)].Get()) {
            ui->delay = static_cast<float>(lines) * kSlotDelayX10;
            ui->Owner().SetActive(false);
            ui->Owner().SetActive(true);
            ui->SetContent(coinIcon,
                           wm ? wm->GetColor(-2, 0, TypeInventory::Slot) : std::string("bg_item_gold"),
                           listOpen.gold, -1);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Claim screens

void Treasure::ShowClaimScreen(engine::SceneObject* screen) {
    if (!screen) return;
    // A screen still open from the last opening is closed and taken off the back-key stack first.
    // That keeps a single entry for it, and switching it on again restarts what runs on enabling.
    if (screen->ActiveSelf()) {
        BackKey::Remove(screen);
        screen->SetActive(false);
    }
    BackKey::Add(screen);
    screen->SetActive(true);
}

namespace {
// Hides the chest shown and shows models[index] instead (none for an index out of range).
void SwapChest(engine::Ref<engine::SceneObject>& current,
               const std::vector<engine::Ref<engine::SceneObject>>& models, int index) {
    if (current) current->SetActive(false);
    // Cleared before the range check, so a bad index leaves no chest rather than a reference to
    // the hidden one.
    current = nullptr;
    if (index < 0 || index >= static_cast<int>(models.size())) return;
    current = models[static_cast<size_t>(index)];
    if (current) current->SetActive(true);
}
} // namespace

void Treasure::ShowChest(int index) {
    SwapChest(currentChest, chestModel, index);
}

void Treasure::ShowChestx10(int index) {
    SwapChest(currentChestx10, chestModelx10, index);
}

// Tutorial openings do not come through here, so LastOpened and HasOpened keep their values across
// them.
void Treasure::Report(Box_Type type) {
    lastOpened_ = type;
    opened_ = true;
    AnalyticsManager::OpenBox(type);
}

namespace {
// Before a single opening: no slot of the last one stays on the screen.
void HideSlots(const std::vector<engine::Ref<ChestUI>>& slots) {
    for (const auto& s : slots)
        if (s) {
            if (s->slot) s->slot->SetActive(false);
            s->Owner().SetActive(false);
        }
}
} // namespace

// Resets what the last opening or ButtonSkip left behind. It must run before the first Open, since
// HideSlots would hide slots that are already filled.
void Treasure::BeginSingleOpening(int chest) {
    Show(btn_ButtonSkip, true);
    HideSlots(treasureUI);
    Show(g_WeaponReveal, false);
    if (anim_Opening) anim_Opening->SetEnabled(true);
    ShowClaimScreen(g_ClaimSingle.Get());
    ShowChest(chest);
}

void Treasure::OpenTreasureNormal() {
    BeginSingleOpening(1);
    Open(TypeTreasure::Normal, 0);
    // Half of the normal boxes add gold in the second slot.
    if (Chance(50)) Open(TypeTreasure::Gold, 1);
    // Reads the stock that is left, so a box taken from stock must be deducted before the opening.
    // With one box in stock, OpenFromStock stores 0 and control 0 is chosen, which NextBox keeps
    // hidden.
    NextBox(NumberNormalBox() > 0 ? 1 : 0);
    Report(Box_Type::Normal);
}

void Treasure::OpenTreasureEpic() {
    BeginSingleOpening(3);
    for (int i = 0; i < 3; ++i)
        Open(TypeTreasure::Epic, i);
    // The fourth slot is certain, epic item or gold at even odds. The fifth comes in 10% of boxes
    // with the same split, so an epic box shows four or five rewards.
    Open(Chance(50) ? TypeTreasure::Epic : TypeTreasure::Gold, 3);
    if (Chance(10)) Open(Chance(50) ? TypeTreasure::Epic : TypeTreasure::Gold, 4);
    NextBox(NumberEpicBox() > 0 ? 3 : 2);
    Report(Box_Type::Epic);
}

void Treasure::OpenTreasureVideo() {
    PressButton();
    BeginSingleOpening(0);
    Open(TypeTreasure::Video, 0);
    Open(TypeTreasure::Gold, 1);
    if (Chance(20)) Open(Chance(50) ? TypeTreasure::Video : TypeTreasure::Gold, 2);
    NextBox(kNoneBox);
    Report(Box_Type::Video);
}

void Treasure::OpenTreasureVideoConfig(const WinRewards& entry) {
    BeginSingleOpening(0);
    WeaponManager* wm = WeaponManager::Instance();
    const std::string currencyBg =
        wm ? wm->GetColor(-2, 0, TypeInventory::Slot) : std::string("bg_item_gold");
    // Reset here because the entry may hold no payable item, and then no SetWeaponClaim call would
    // set it.
    Show(g_MoreTreasure, false);
    for (size_t i = 0; i < entry.m_Items.size(); ++i) {
        const WinRewardItem& item = entry.m_Items[i];
        const int a = item.m_Amount;
        const int index = static_cast<int>(i);
        const int id = static_cast<int>(item.m_Id);
        // A skipped item still uses up its index, so its slot stays empty and the later ones keep
        // their places and delays.
        if (a <= 0) continue;
        // Gem and gold are tested first; only the remaining ids are taken as weapon or character
        // ids. An id outside 0 to MAX_ID_CHARACTER pays and shows nothing.
        if (item.m_Id == ItemRewards::Gem) {
            Data().ClaimGem(a);
            HudGem(std::to_string(Data().GetGem()));
            SetWeaponClaim(index, gemIcon, currencyBg, "+", a);
        } else if (item.m_Id == ItemRewards::Gold) {
            Data().ClaimGold(a);
            HudGold(std::to_string(Data().GetGold()));
            SetWeaponClaim(index, coinIcon, currencyBg, "+", a);
        } else if (id >= 0 && id <= WeaponManager::MAX_ID_CHARACTER) {
            if (wm)
                for (int n = 0; n < a; ++n)
                    wm->NewWeapon(id, 0);
            SetWeaponClaim(index, wm ? wm->GetSprite(id, 0, true) : std::string(),
                           wm ? wm->GetColor(id, 0, TypeInventory::Slot) : std::string(), "x", a);
        }
    }
    NextBox(kNoneBox);
    Report(Box_Type::Video);
}

void Treasure::OpenTreasureTutorial() {
    HideSlots(treasureUI);
    Show(g_WeaponReveal, false);
    if (anim_Opening) anim_Opening->SetEnabled(true);
    Show(g_ClaimSingle, false);
    // Switched off and on so the screen starts over. Unlike ShowClaimScreen this does not put it
    // on the back-key stack.
    Show(g_ClaimSingle, true);
    ShowChest(1);
    WeaponManager* wm = WeaponManager::Instance();
    // The reward is fixed: the same id each time at level 0, shown as level 1. Only the extra
    // gold, in 80% of cases, is left to chance.
    if (wm) wm->NewWeapon(kTutorialHeroId, 0, kTutorialSlot);
    SetWeaponClaim(0, wm ? wm->GetSprite(kTutorialHeroId, 0, true) : std::string(),
                   wm ? wm->GetColor(kTutorialHeroId, 0, TypeInventory::Slot) : std::string(), "LEVEL", 1);
    if (Chance(80)) Open(TypeTreasure::Gold, 1);
}

void Treasure::BeginTenOpening(int chest) {
    HideSlots(slotBoxs_x10);
    ShowClaimScreen(g_ClaimX10.Get());
    ShowChestx10(chest);
    // The summary describes one opening only; without this the draws of the last one would be
    // shown again, although they were granted then.
    listOpen.Clear();
}

void Treasure::OpenTreasureNormalx10() {
    BeginTenOpening(0);
    for (int i = 0; i < 10; ++i)
        Openx10(TypeTreasure::Normal);
    for (int i = 0; i < 5; ++i)
        Openx10(TypeTreasure::Gold);
    SetClaimx10();
    Report(Box_Type::Normalx10);
}

void Treasure::OpenTreasureEpicx10() {
    BeginTenOpening(1);
    // Ten epic boxes are paid as a fixed 35 items and 10 gold draws, not as ten runs of the single
    // opening.
    for (int i = 0; i < 35; ++i)
        Openx10(TypeTreasure::Epic);
    for (int i = 0; i < 10; ++i)
        Openx10(TypeTreasure::Gold);
    SetClaimx10();
    Report(Box_Type::Epicx10);
}

// Keeps at most one follow-up control visible by hiding the old one before showing the new. Index
// 0 is tracked as current but stays hidden, and an index outside nextBoxs yields an empty
// reference that Show ignores.
void Treasure::NextBox(int box) {
    auto control = [this](int i) -> ObjectRef {
        if (i < 0 || i >= static_cast<int>(nextBoxs.size())) return {};
        return nextBoxs[static_cast<size_t>(i)];
    };
    if (box == kNoneBox) {
        Show(control(currentBox), false);
        currentBox = kNoneBox;
        return;
    }
    if (box == currentBox) return;
    Show(control(currentBox), false);
    currentBox = box;
    Show(control(box), box != 0);
}

// ---------------------------------------------------------------------------------------------
// Controls

void Treasure::BuyNormalBox() {
    PressButton();
    if (Data().GetGold() < coinNormalBox) {
        MessNotice::ShowNotice(kNotEnoughGold);
        return;
    }
    // The payment can still be refused after the check above; nothing is opened or repriced then.
    if (!Data().ClaimGold(-coinNormalBox)) return;
    HudGold(std::to_string(Data().GetGold()));
    OpenTreasureNormal();
    // The price rises only after a paid opening: 2000, then 4000, then 6000. Boxes from stock, the
    // free box and video boxes leave it alone.
    SetCoinNormalBox(SaturatingAdd(coinNormalBox, SCALE_COIN_NORMAL));
}

void Treasure::BuyEpicBox() {
    PressButton();
    if (Data().GetGem() < EPIC_GEM) {
        MessNotice::ShowNotice(kNotEnoughGem);
        return;
    }
    if (!Data().ClaimGem(-EPIC_GEM)) return;
    HudGem(FormatTextHelper::FormatText(Data().GetGem()));
    OpenTreasureEpic();
}

void Treasure::BuyEpicBoxx10() {
    PressButton();
    if (Data().GetGem() < EPIC_X10_GEM) {
        MessNotice::ShowNotice(kNotEnoughGem);
        return;
    }
    // Ten boxes cost 2700 gems, against 3000 for ten single purchases.
    if (!Data().ClaimGem(-EPIC_X10_GEM)) return;
    HudGem(FormatTextHelper::FormatText(Data().GetGem()));
    OpenTreasureEpicx10();
}

// The controls are hidden while the stock is short; a press that still arrives opens nothing.
void Treasure::OpenFromStock(bool epic, int boxes, void (Treasure::*open)()) {
    PressButton();
    const int n = epic ? NumberEpicBox() : NumberNormalBox();
    if (n < boxes) return;
    // The stock is reduced before the opening runs, because the single openings read it to choose
    // the next control.
    if (epic)
        SetNumberEpicBox(n - boxes);
    else
        SetNumberNormalBox(n - boxes);
    (this->*open)();
}

void Treasure::Button_OpenNormalBox() {
    OpenFromStock(false, 1, &Treasure::OpenTreasureNormal);
}

void Treasure::Button_OpenEpicBox() {
    OpenFromStock(true, 1, &Treasure::OpenTreasureEpic);
}

void Treasure::Button_OpenNormalBoxX10() {
    OpenFromStock(false, 10, &Treasure::OpenTreasureNormalx10);
}

void Treasure::Button_OpenEpicBoxX10() {
    OpenFromStock(true, 10, &Treasure::OpenTreasureEpicx10);
}

void Treasure::Button_EpicBox() {
    PressButton();
    OpenTreasureEpic();
}

void Treasure::Button_ClaimFree() {
    // A second press while cooling down (the control is hidden then) must not open a second box.
    if (!FreeBoxAvailable()) return;
    OpenTreasureNormal();
    ClaimFree();
}

void Treasure::Button_ClaimByVideo() {
    PressButton();
    // The box is opened from the callback, not here, and the cooldown is not touched. A false
    // result means no video was shown, so the player gets a notice.
    const bool shown = RewardedVideo::Show("NBox", [this] { OpenTreasureNormal(); });
    if (!shown) MessNotice::ShowNotice(kVideoUnavailable);
}

void Treasure::ClaimFree() {
    PressButton();
    if (normalLBoxTime) {
        normalLBoxTime->maxCdTime = maxNBoxCdTime;
        // Has to come before SetVideoMode, which refreshes the badges from the cooldown's state.
        normalLBoxTime->BeginCoolDown();
    }
    SetVideoMode();
}

// Closes whichever claim screen is open and clears both chests and all slots. No reward is granted
// here; the openings did that.
void Treasure::Claim() {
    PressButton();
    for (ObjectRef* screen : {&g_ClaimSingle, &g_ClaimX10}) {
        if (!Shown(*screen)) continue;
        BackKey::Remove(screen->Get());
        Show(*screen, false);
    }
    Show(currentChest, false);
    Show(currentChestx10, false);
    for (const auto& list : {&treasureUI, &slotBoxs_x10})
        for (const auto& s : *list)
            if (s && s->slot) s->slot->SetActive(false);
    if (UIManager* ui = Ui(); ui && Shown(ui->go_WinPopup)) ui->CloseWinPopup();
    // ButtonSkip turns the animator off, so it is turned back on for the next opening.
    if (anim_Opening) anim_Opening->SetEnabled(true);
}

// Jumps to the end of the opening. With the animator off nothing drives the screen any more, so
// the final state is set by hand: chest hidden, reveal shown, claim image and next-box group fully
// opaque.
void Treasure::ButtonSkip() {
    if (!Shown(btn_ButtonSkip)) return;
    Show(btn_ButtonSkip, false);
    Show(currentChest, false);
    if (anim_Opening) anim_Opening->SetEnabled(false);
    Show(g_WeaponReveal, true);
    if (img_ClaimBox) {
        img_ClaimBox->Owner().SetActive(true);
        img_ClaimBox->color = {1, 1, 1, 1};
    }
    if (g_NextBoxGroup) g_NextBoxGroup->opacity = 1;
}

void Treasure::OnOpeningBurst() {
    Show(currentChest, false);
    Show(g_WeaponReveal, true);
}

void Treasure::OnOpeningDone() {
    // Once the reveal is complete there is nothing left to skip, and ButtonSkip ignores presses
    // while this control is hidden.
    Show(btn_ButtonSkip, false);
}
