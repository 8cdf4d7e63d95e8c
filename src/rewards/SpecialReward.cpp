/*
 * Fills a panel with three drawn rewards and hands them out after a rewarded video. Open draws the
 * items, WatchVideo swaps the video control for the claim control once the reward is due, and
 * Claim pays all items and closes. Closing hides the panel after a delay through a named scheduled
 * call, which Open cancels when the panel is wanted again.
 */
#include "rewards/SpecialReward.h"

#include <algorithm>
#include <cstdint>

#include "core/Saturating.h"
#include "engine/core/Engine.h"
#include "engine/platform/Random.h"
#include "engine/store/KeyValueStore.h"
#include "fx/SoundManager.h"
#include "game/DataManager.h"
#include "inventory/WeaponManager.h"
#include "rewards/ButtonSpecialReward.h"
#include "rewards/Treasure.h"
#include "ui/MessNotice.h"
#include "ui/RewardedVideo.h"

namespace {
constexpr const char* kHideCall = "SpecialReward.hide";
constexpr int kHeroId = WeaponManager::MIN_ID_CHARACTER;
constexpr int kWeaponIds = 4;
constexpr int kItemLevel = 0;

using sound::PressButton;

void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

// Uniform in [a, b); a when b <= a.
int R(int a, int b) {
    return engine::Random::Global().Range(a, b);
}
// One to three copies.
int Copies() {
    return R(1, 4);
}

int StoredLevel() {
    DataManager* data = DataManager::Instance();
    return data ? data->GetCurrentLevel() : 1;
}
} // namespace

// The bound is exclusive and grows with the level: at level 10 it is 4, so GetMaxID gives 0 to 3.
int SpecialReward::MaxIdBound(int storedLevel) {
    if (storedLevel < 3) return 1;
    if (storedLevel <= 4) return 2;
    if (storedLevel <= 9) return 3;
    if (storedLevel <= 19) return 4;
    return 5;
}

int SpecialReward::GetMaxID() {
    return R(0, MaxIdBound(StoredLevel()));
}

int SpecialReward::DrawOtherThan(int excluded, int fallback) {
    // At least one reachable value differs, so a run of misses this long has a chance below 1e-13.
    constexpr int kMaxDraws = 64;
    for (int i = 0; i < kMaxDraws; ++i) {
        const int bound = GetMaxID();
        // Drawing below a bound that was itself drawn favours low values. At level 10 the bound is
        // 0 to 3, and 0 comes up about 71 % of the time before exclusion.
        const int a = R(0, bound);
        if (a != excluded) return a;
    }
    return fallback;
}

int SpecialReward::GoldAmount(int storedLevel) {
    // Multiplied in 64 bits and then clamped, so a high level cannot overflow the int.
    return ClampToInt(static_cast<int64_t>(storedLevel) * Treasure::GOLD_SCALE * kGoldLevels, 0);
}

void SpecialReward::OnEnable() {
    Show(btnAds, true);
    Show(claim, false);
}

void SpecialReward::Open() {
    // A hide still pending from the last close would take the reopened panel away.
    CancelScheduled(kHideCall);
    if (panel && panel->ActiveSelf()) {
        // Still closing: it opens again where it stands.
        if (anim) anim->SetTrigger("Open");
        // The panel is already active, so showing it again changes nothing; the controls are reset
        // by hand.
        OnEnable();
    }
    Show(panel, true);
    InitReward();
}

void SpecialReward::InitReward() {
    const int level = StoredLevel();
    engine::KeyValueStore& store = engine::Engine::Current().Store();
    int heroId = kHeroId;
    int heroAmount = 1;
    if (store.GetInt(kFirstRewardKey) == 0) {
        // Marked as used when the items are drawn, not when they are claimed, so closing the panel
        // unclaimed also uses up the first reward.
        store.SetInt(kFirstRewardKey, 1);
        DataManager* data = DataManager::Instance();
        const int highest = data && data->unitData ? data->unitData->GetMaxUnlockedUnit() : 0;
        // The upper bound is exclusive, and with highest at 0 the draw gives the first hero.
        heroId = kHeroId + R(0, highest);
    } else {
        const int bound = GetMaxID();
        // The bound can be 0, and R then returns 0, the first hero.
        heroId = kHeroId + R(0, bound);
        heroAmount = Copies();
    }
    if (items[0]) items[0]->SetItem(heroId, kItemLevel, heroAmount);
    // Needs the hero just drawn, to keep its own hero draw away from it.
    PrepareSecondItem(heroId, level);
    if (items[2]) items[2]->SetItem(SpecialRewardItem::kGoldId, kItemLevel, GoldAmount(level));
}

void SpecialReward::PrepareSecondItem(int heroId, int storedLevel) {
    SpecialRewardItem* item = items[1].Get();
    if (!item) return;
    // Values 0 to 50 pass, so a weapon comes 51 times in 100.
    if (R(0, 100) <= 50) {
        const int weapon = R(0, kWeaponIds);
        item->SetItem(weapon, kItemLevel, Copies());
        return;
    }
    // The draws below take a = R(0, GetMaxID()) again until a + 4 differs from the hero. They reach
    // a in [0, b - 1) only (0 alone while b <= 2): with the hero's a the only one, no draw would ever do.
    const int reach = std::max(1, MaxIdBound(storedLevel) - 1);
    int firstOther = -1;
    for (int a = 0; a < reach && firstOther < 0; ++a)
        if (a + kHeroId != heroId) firstOther = a;
    // At level 3 the reach is 1, so only a = 0 can be drawn; if the first item is already that
    // hero, gold takes the slot.
    if (firstOther < 0) {
        item->SetItem(SpecialRewardItem::kGoldId, kItemLevel, GoldAmount(storedLevel));
        return;
    }
    // Values 11 to 99 pass, 89 in 100; the rest give a single copy of the hero drawn.
    const bool weaponOrHero = R(0, 100) > 10;
    const int a = DrawOtherThan(heroId - kHeroId, firstOther);
    if (weaponOrHero) {
        // Takes any id below the drawn hero, weapons included: a = 2 gives ids 0 to 5.
        const int id = R(0, a + kHeroId);
        item->SetItem(id, kItemLevel, Copies());
    } else {
        item->SetItem(a + kHeroId, kItemLevel, 1);
    }
}

void SpecialReward::WatchVideo() {
    PressButton();
    // The video may end after this panel is gone, so the callback holds a reference and checks it
    // before use.
    engine::Ref<SpecialReward> self = this;
    const bool shown = RewardedVideo::Show(kVideoKind, [self] {
        if (SpecialReward* s = self.Get()) s->AdsRewardDone();
    });
    if (!shown) MessNotice::ShowNotice("VIDEO UNAVAILABLE");
}

void SpecialReward::AdsRewardDone() {
    Show(btnAds, false);
    Show(claim, true);
}

void SpecialReward::Claim() {
    // A press on the hidden claim control still sounds but pays nothing.
    PressButton();
    // Paid once: the control goes with the first press, while the panel is still closing.
    if (claim && !claim->ActiveSelf()) return;
    Show(claim, false);
    for (auto& item : items)
        if (item) item->Claim();
    Close();
    // Ends the main screen's offer, so a claimed reward cannot be opened again from it.
    if (btn_SR) btn_SR->Cancel();
}

void SpecialReward::Close() {
    PressButton();
    if (anim) anim->SetTrigger("close");
    // The delayed call keeps its own reference to the panel and does not touch this component.
    engine::Ref<engine::SceneObject> hidden = panel;
    Schedule(kHideCall, kCloseTime, [hidden] { Show(hidden, false); });
}

void SpecialReward::Skip() {
    // Leaves the main screen's offer running, unlike Claim, so the panel can be opened again until
    // the time is up.
    Close();
}
