#pragma once
// The upgrade screen's logic: one UpgradeInfor page and one card per hero class, the state of every
// card's controls, unlocking a class and the main screen's badge for an affordable upgrade.
#include <array>
#include <vector>

#include "core/Singleton.h"
#include "core/UpgrdAdsID.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "progression/UpgrdBtnStt.h"

class UpgradeInfor;
class UnitCardUI;

class UpgradeManager : public Singleton<UpgradeManager> {
public:
    static constexpr int kClassCount = 8;
    // Where the upgrade control stands beside the video-claim control, and alone.
    static constexpr float kUpgradeBesideClaimX = -235.0f;
    static constexpr float kUpgradeControlY = -191.0f;

    std::vector<UpgradeInfor*> m_UnitInfors; // by class; set when the screen is built
    std::vector<UnitCardUI*> img_Cards;      // by class
    engine::Ref<engine::SceneObject> go_NewUnitNoti;
    // Where each card's btn_Upgrade stands: beside the claim control, and alone.
    engine::Vec2 upgradeBesideClaim{kUpgradeBesideClaimX, kUpgradeControlY};
    engine::Vec2 upgradeAlone{0.0f, kUpgradeControlY};
    // Sizes to go with them (zero: left as built).
    engine::Vec2 upgradeSizeBesideClaim{0.0f}, upgradeSizeAlone{0.0f};
    // The gem prestige control beside the video one, and alone when no video can be shown.
    engine::Vec2 gemBesideVideo{0.0f}, gemSizeBesideVideo{0.0f}, gemAlone{0.0f}, gemSizeAlone{0.0f};

    UpgradeInfor* Page(int c) const;

    // A hero item of a locked class unlocks it at prestige 1 level 1; saved in every case.
    void UnlockUnit(int c);
    void UnlockUnitNormal(int c);
    void SetNotiForNewUnit();
    // The card of class `id` shows its prestige look.
    void SetUpgradeModel(int id);
    void SetUpgradeBtnUI(int c, int l, int p, int maxPresLv, int claimPrice, int upgradePrice);
    void ChooseUpgradeBtnStatusUI(int c, UpgrdBtnStt state, int claimPrice, int upgradePrice);
    void SetUpgrBtnInteract(int c, int price);
    void SetVideoClaim(int c);
    void SetUpgradeBtnsUnitClass(int c, UpgrdAdsID id);
    void ChangeIcon(int c);
    bool CanUpgradeTut() const { return false; }
    // Every page and card from the saved progress.
    void RefreshAll();
    // Every card's controls for the current balances.
    void RefreshButtons();

    void OnStart() override;
    // The main screen's badge follows the gold, which battles and rewards change too.
    void OnUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUpgradeBtn(int c, UpgrdAdsID id);
    void OnUpgradePrestigeSuccess(UpgrdAdsID id);
    void OnClaimUnitByVideo(UpgrdAdsID id, int level);
    void OnUpdateUnlockUnitOnStart();
    bool AnyUpgradable() const;
    int badgeShown_ = -1; // -1 before the first check
};
