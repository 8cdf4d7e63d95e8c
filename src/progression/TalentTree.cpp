/*
 * Sells talent points for gold and turns stored talent levels into the numbers other code reads.
 * InitTree hands the stored levels to the nodes and prices the next point; BtnUpgrade pays, draws
 * a random talent and saves it before the roulette starts, so the animation only reveals a result
 * already settled. The value readers go back to the key-value store on each call. rolling_ and
 * BackKey::m_CanBack are switched together for the length of the roulette, and rolling_ also
 * blocks a second purchase until it ends.
 */
#include "progression/TalentTree.h"

#include <algorithm>
#include <array>
#include <limits>

#include "core/FindOnly.h"
#include "engine/core/Engine.h"
#include "engine/platform/NumberText.h"
#include "engine/platform/Random.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "fx/SoundManager.h"
#include "game/ConfigAssets.h"
#include "game/DataKey.h"
#include "game/DataManager.h"
#include "levels/PoolManager.h"
#include "ui/BackKey.h"
#include "ui/MessNotice.h"
#include "ui/UIManager.h"

namespace {
constexpr const char* kTalentLevel = "TalentLevel";
// Price steps of each run of 25 points, in thousands of gold.
constexpr std::array<int, 8> kPriceSteps = {1, 2, 3, 5, 7, 10, 15, 15};
constexpr int kPointsPerStep = 25;
constexpr int kMinHops = 7;
constexpr int kMaxHops = 11;
constexpr int kBlinks = 4;

using sound::PressButton;

void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->text = s;
}
int CurrentLevel() {
    DataManager* dm = DataManager::Instance();
    return dm ? dm->GetCurrentLevel() : 1;
}
// A stored int, or `fallback` when absent or of another type.
int StoredInt(const std::string& key, int fallback) {
    if (!engine::Engine::HasCurrent()) return fallback;
    engine::KeyValueStore& store = engine::Engine::Current().Store();
    if (!store.HasKey(key) || store.TypeOf(key) != engine::StoreType::Int) return fallback;
    return store.GetInt(key, fallback);
}
void StoreInt(const std::string& key, int value) {
    if (engine::Engine::HasCurrent()) engine::Engine::Current().Store().SetInt(key, value);
}
// An id outside the items reads as not learnt, so a caller that gets 0 or more may index items
// without another check. The clamp tames damaged saves: a stored 99 on an item whose MaxLevel is 9
// reads as 9.
int StoredLevelOf(const std::vector<TalentItem>& items, int t) {
    if (t < 0 || t >= static_cast<int>(items.size())) return -1;
    const int stored = StoredInt(DataKey::Talent(t), -1);
    return std::clamp(stored, -1, items[static_cast<size_t>(t)].MaxLevel());
}
float Percentage(const std::vector<TalentItem>& items, TreeType t) {
    const int i = static_cast<int>(t);
    const int stored = StoredLevelOf(items, i);
    // Stored levels start at 0 and display levels at 1, hence the + 1: a first-level talent is
    // stored as 0 and reads Value(1). The result is a fraction, so a Value of 15 gives 0.15.
    return stored < 0 ? 0.0f : items[static_cast<size_t>(i)].Value(stored + 1) / 100.0f;
}
float Units(const std::vector<TalentItem>& items, TreeType t) {
    const int i = static_cast<int>(t);
    const int stored = StoredLevelOf(items, i);
    return stored < 0 ? 0.0f : items[static_cast<size_t>(i)].Value(stored + 1);
}
const std::vector<TalentItem>& ItemsForReaders() {
    if (TalentTree* tree = FindOnly<TalentTree>::Get(); tree && !tree->talentItems.empty())
        return tree->talentItems;
    return ConfigAssets::TalentItems();
}
} // namespace

void TalentTree::SyncActive() {
    m_Active = Unlocked(CurrentLevel());
}

const TalentItem* TalentTree::Item(int id) const {
    if (id < 0 || id >= static_cast<int>(talentItems.size())) return nullptr;
    return &talentItems[static_cast<size_t>(id)];
}

int TalentTree::StoredLevel(int t) const {
    return StoredLevelOf(talentItems, t);
}

float TalentTree::GetTalentPercentageValue(TreeType t) const {
    return Percentage(talentItems, t);
}

float TalentTree::GetTalentUnitValue(TreeType t) const {
    return Units(talentItems, t);
}

float TalentTree::PercentageValue(TreeType t) {
    return Percentage(ItemsForReaders(), t);
}

float TalentTree::UnitValue(TreeType t) {
    return Units(ItemsForReaders(), t);
}

void TalentTree::OnCreate() {
    talentItems = ConfigAssets::TalentItems();
}

void TalentTree::OnDisable() {
    // A roulette cut short must not leave the back key off.
    if (rolling_) BackKey::m_CanBack = true;
    rolling_ = false;
}

void TalentTree::OnDestroy() {
    m_Active = false;
}

void TalentTree::InitTree() {
    if (talentItems.empty()) talentItems = ConfigAssets::TalentItems();
    // A node's position in talentSkills is its talent id, so this list must keep the order of the
    // items.
    for (size_t i = 0; i < talentSkills.size(); ++i)
        if (TalentSkill* node = talentSkills[i].Get())
            node->Initialize(this, static_cast<int>(i), StoredLevel(static_cast<int>(i)));
    level = std::max(1, StoredInt(kTalentLevel, 1));
    SyncActive();
    UpdateCost();
}

// The price is a running total, not the step alone: k full runs of 25 are summed, then the points
// of the started run are added at its own step. Point 1 costs 1,000; point 25 closes the first run
// at 25,000; point 26 takes 25 + 1 x 2 and costs 27,000.
int TalentTree::Cost(int n) {
    n = std::max(n, 1);
    const int last = static_cast<int>(kPriceSteps.size()) - 1;
    int k = (n - 1) / kPointsPerStep + (n % kPointsPerStep == 0 ? 1 : 0);
    long long sum = 0;
    for (int j = 0; j < std::min(k, last + 1); ++j)
        sum += kPointsPerStep * kPriceSteps[static_cast<size_t>(j)];
    // Beyond the table (no board sells that many points) every point costs the last step more; counted
    // at once, as a damaged save may hold a purchase count near the int's limit.
    if (k > last + 1)
        sum += static_cast<long long>(k - last - 1) * kPointsPerStep * kPriceSteps[static_cast<size_t>(last)];
    const int step = kPriceSteps[static_cast<size_t>(std::min(k, last))];
    const long long price = 1000LL * ((n % kPointsPerStep) * step + sum);
    return static_cast<int>(std::min<long long>(price, 2147483647LL));
}

void TalentTree::BtnUpgradeState(engine::SceneObject* look) {
    Show(curBtnState, false);
    curBtnState = look;
    Show(curBtnState, true);
}

void TalentTree::UpdateCost() {
    coin = Cost(level);
    SetText(txt_Cost, engine::IntText(coin));
    const int mapLevel = CurrentLevel();
    // Point n needs a map level of at least n: at map level 5, point 5 gets the buy or the
    // too-little-gold look and point 6 the locked one.
    if (mapLevel >= level) {
        DataManager* dm = DataManager::Instance();
        const int gold = dm ? dm->GetGold() : 0;
        BtnUpgradeState(gold < coin ? g_NotEnoughCoin.Get() : g_Upgrade.Get());
    } else {
        SetText(txt_NotEnoughCoin, "YOU NEED PASS LEVEL " + std::to_string(mapLevel + 1) + " TO UPGRADE");
        BtnUpgradeState(g_CantUpgrade.Get());
    }
}

void TalentTree::BtnUpgrade() {
    PressButton();
    if (rolling_) return;
    CloseDescript();
    DataManager* dm = DataManager::Instance();
    if (!dm || dm->GetGold() < coin) return;
    // Without a talent below its maximum the draw further down would never end, so this is settled
    // before any gold is taken. An empty item list also stops here.
    bool anyBelow = false;
    for (int i = 0; i < static_cast<int>(talentItems.size()) && !anyBelow; ++i)
        anyBelow = StoredLevel(i) < talentItems[static_cast<size_t>(i)].MaxLevel();
    if (!anyBelow) {
        MessNotice::ShowNotice(kAllFull);
        return;
    }
    // Payment comes before any change, so a refused one leaves the point count and the talents as
    // they were.
    if (!dm->ClaimGold(-coin)) return;
    if (UIManager* ui = UIManager::Existing()) ui->SetGold(engine::IntText(dm->GetGold()));
    if (level < std::numeric_limits<int>::max()) level += 1;
    StoreInt(kTalentLevel, level);
    // Talents at (or, from a hand-edited save, past) their maximum are never raised again.
    const int count = static_cast<int>(talentItems.size());
    int id = 0;
    do {
        id = engine::Random::Global().Range(0, count);
    } while (StoredLevel(id) >= talentItems[static_cast<size_t>(id)].MaxLevel());
    const int stored = StoredLevel(id);
    // Fills the popup that IEAnimAction shows at the end. SetResult and UpgradeSkill take the new
    // stored level; the routine takes the old one and adds 1 itself.
    SetResult(id, stored + 1);
    StoreInt(DataKey::Talent(id), stored + 1);
    lastPicked_ = id;
    UpgradeSkill(id, stored + 1);
    roulette_ = StartRoutine(IEAnimAction(id, stored));
}

// Crowded is the one talent pushed out at purchase, to the pools when the scene has them, and only
// while talents are active. n is a stored level, so -1 means 0 units and 0 gives Value(1).
void TalentTree::UpgradeSkill(int id, int n) {
    if (id != static_cast<int>(TreeType::Crowded) || !m_Active) return;
    const TalentItem* item = Item(id);
    if (!item) return;
    const int startingUnits = n < 0 ? 0 : static_cast<int>(item->Value(n + 1));
    if (PoolManager* pool = FindOnly<PoolManager>::Get()) pool->SetupStartingUnitByTalent(startingUnits);
}

std::string TalentTree::GetStatType(TreeType t) {
    switch (t) {
    case TreeType::Crowded:
    case TreeType::MaxEnergy:
        return "";
    default:
        break;
    }
    const int i = static_cast<int>(t);
    return i >= 0 && i < kTreeTypeCount ? "%" : "";
}

std::string TalentTree::GetValue(int id, int displayLevel) const {
    const TalentItem* item = Item(id);
    if (!item) return engine::GeneralText(0.0f);
    return engine::GeneralText(item->Value(displayLevel)) + GetStatType(item->type);
}

// n is the stored level just reached, which equals the display level before the purchase. Raising
// a stored 2 passes n = 3, so the popup reads Lv 3 >> Lv 4 with Value(3) and Value(4); a first
// learning passes 0 and its level line is just Lv 1.
void TalentTree::SetResult(int id, int n) {
    const TalentItem* item = Item(id);
    if (!item) return;
    const std::string unit = GetStatType(item->type);
    if (img_icon) img_icon->sprite = item->icon;
    SetText(txt_title, item->typeName);
    SetText(txt_description, item->desciption);
    SetText(txt_statBefore, engine::GeneralText(item->Value(n)) + unit);
    SetText(txt_statAfter, engine::GeneralText(item->Value(n + 1)) + unit);
    SetText(txt_level, n == 0 ? "Lv 1" : "Lv " + std::to_string(n) + "   >>   Lv " + std::to_string(n + 1));
}

void TalentTree::OpenDescript(TalentSkill* node) {
    PressButton();
    CloseDescript();
    if (!node) return;
    current = node;
    node->SetActiveDescript(true);
}

void TalentTree::CloseDescript() {
    if (TalentSkill* open = current.Get()) open->SetActiveDescript(false);
    current = nullptr;
}

void TalentTree::BtnClose() {
    PressButton();
    Show(anim, false);
    BackKey::Remove(anim.Get());
}

void TalentTree::MoveHighlight(int node) {
    if (!tf_Highlight || node < 0 || node >= static_cast<int>(talentSkills.size())) return;
    TalentSkill* skill = talentSkills[static_cast<size_t>(node)].Get();
    if (!skill || !skill->tf) return;
    auto* from = skill->tf->GetComponent<engine::RectTransform>();
    auto* to = tf_Highlight->GetComponent<engine::RectTransform>();
    if (from && to) to->SetAnchoredPosition(from->AnchoredPosition());
}

// Runs 7 to 11 random hops, then 4 blinks on the real target, with one 0.2 s wait per hop and two
// per blink: about 3.0 to 3.8 s in all. The node's look and the price change only after that.
engine::Routine TalentTree::IEAnimAction(int target, int storedLevel) {
    rolling_ = true;
    engine::SceneObject* layer = tf_Highlight ? tf_Highlight->Parent() : nullptr;
    if (layer) layer->SetActive(true);
    Show(tf_Highlight, true);
    BackKey::m_CanBack = false;
    const int nodes = std::max(1, static_cast<int>(talentSkills.size()));
    const int hops = engine::Random::Global().RangeInclusive(kMinHops, kMaxHops);
    int previous = -1;
    for (int i = 0; i < hops; ++i) {
        int pick = engine::Random::Global().Range(0, nodes);
        // A repeat would look like a stall, so it is drawn again; the nodes > 1 test keeps a
        // one-node board from looping forever.
        while (nodes > 1 && pick == previous)
            pick = engine::Random::Global().Range(0, nodes);
        previous = pick;
        MoveHighlight(pick);
        co_await engine::Wait(kHopTime);
    }
    for (int i = 0; i < kBlinks; ++i) {
        Show(tf_Highlight, false);
        // Moved while hidden, so the jump from the last random node to the target is not seen.
        MoveHighlight(target);
        co_await engine::Wait(kHopTime);
        Show(tf_Highlight, true);
        co_await engine::Wait(kHopTime);
    }
    if (layer) layer->SetActive(false);
    Show(anim, true);
    BackKey::Add(anim.Get());
    BackKey::m_CanBack = true;
    rolling_ = false;
    if (target >= 0 && target < static_cast<int>(talentSkills.size()))
        if (TalentSkill* node = talentSkills[static_cast<size_t>(target)].Get()) {
            node->level = storedLevel + 1;
            node->UpdateUI();
        }
    // coin keeps the old price until here; nothing suspends between clearing rolling_ and this
    // call, so no press can meet the stale price.
    UpdateCost();
}
