#pragma once
// The special reward's panel: three items (a hero, a second item, gold of the level) drawn when it
// opens, paid all together for one rewarded video of kind "special".
//
// Ids are drawn as R(0, GetMaxID()): an upper bound that is itself drawn, so below stored level 5 such a
// draw always gives 0. When the second item's draws cannot give an id that differs from the hero's (the
// hero is id 4 there), the second item is the level's gold instead.
#include <array>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "rewards/SpecialRewardItem.h"

class ButtonSpecialReward;

class SpecialReward : public engine::Component {
public:
    static constexpr const char* kFirstRewardKey = "SpecialReward";
    static constexpr const char* kVideoKind = "special";
    static constexpr double kCloseTime = 0.3;
    // Gold of the gold item: stored level x Treasure::GOLD_SCALE x this.
    static constexpr int kGoldLevels = 6;
    static constexpr int kItemCount = 3;

    std::array<engine::Ref<SpecialRewardItem>, kItemCount> items;
    engine::Ref<ButtonSpecialReward> btn_SR;
    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::SceneObject> btnAds;
    engine::Ref<engine::SceneObject> claim;

    // Shows the panel (again, if it is closing) with three new items.
    void Open();
    void InitReward();
    void AdsRewardDone();
    // The video control: the rewarded video of kind "special" pays AdsRewardDone.
    void WatchVideo();
    void Claim();
    void Close();
    void Skip();

    // A uniform integer in [0, b), b (MaxIdBound) by the stored level: 1 below 3, 2 to 4, 3 to 9, 4 to 19,
    // then 5. Each call draws anew.
    static int GetMaxID();
    static int MaxIdBound(int storedLevel);
    static int GoldAmount(int storedLevel);

    void OnEnable() override;

private:
    void PrepareSecondItem(int heroId, int storedLevel);
    // R(0, GetMaxID()) again until it is not `excluded`; `fallback` (a reachable other value) should
    // that take implausibly long.
    static int DrawOtherThan(int excluded, int fallback);
};
