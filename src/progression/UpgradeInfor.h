#pragma once
// One hero class's page of the upgrade screen: the stat and price formulas, what a press of its
// upgrade control does, and the texts and controls of its card.
#include <array>
#include <string>
#include <vector>

#include "core/UpgrdAdsID.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/UpgradeButtons.h"
#include "progression/UpgrdBtnStt.h"

class UnitInformation;
struct UnitGeneralInfor;
struct UnitLevelData;
class UnitCardUI;
class UpgradeButton;

class UpgradeInfor : public engine::Component {
public:
    UpgrdAdsID upgradeAdsID = UpgrdAdsID::Boy;
    std::string name;
    int classType = 0;
    int presLv = 0; // copies of the unit level data
    int lv = 0;
    const UnitInformation* infor = nullptr;
    engine::Ref<UnitCardUI> unitCardUI;

    // The card's texts and controls (any may be missing).
    engine::Ref<engine::Text> txt_Name, txt_Lv, txt_Dmg, txt_Health, txt_AtkSpd, txt_PresLv, txt_PresNextLv;
    engine::Ref<engine::Text> txt_ClaimPrice, txt_UpgradePrice, txt_WatchedUnitClaim, txt_Skill;
    engine::Ref<engine::Image> img_PresLvBar;
    std::vector<engine::Ref<engine::Image>> img_PresStars;        // lit up to the prestige level
    std::array<engine::Ref<engine::SceneObject>, 3> upgradeBtnGO; // by UpgrdBtnStt
    engine::Ref<engine::Button> btn_Upgrade;
    engine::Ref<UpgradeButton> upgradeButton;
    engine::Ref<engine::SceneObject> btn_UpgradeByGem, btn_UpgradeDefault, btn_UpgradePrestige;
    engine::Ref<engine::SceneObject> g_BtnClaimUnitByVideo;
    UpgrdBtnStt state = UpgrdBtnStt::UpgradeStt;

    // Stats for display; a level past the end of a prestige counts as level 1 of the next.
    static float DmgInfor(const UnitInformation& u, int p, int l);
    static float HealthInfor(const UnitInformation& u, int p, int l);
    // unitBasePrice[l] x the prestige factor, less the UpgradeCost talent (a fraction), truncated.
    static int UpgradePriceInfor(const UnitInformation& u, const UnitGeneralInfor& g, int p, int l,
                                 float costTalent);
    // x - x * costTalent, truncated towards zero.
    static int PriceAfterTalent(float x, float costTalent);

    float GetDmgInfor(int p, int l) const;
    float GetHealthInfor(int p, int l) const;
    float GetAtkSpdInfor() const;
    int GetUpgradePriceInfor() const;
    int GetClaimPriceInfor() const;
    bool CanUpgrade() const;
    // The state of the upgrade control for the saved progress.
    UpgrdBtnStt CurrentState() const;

    // A press of the upgrade control of class `c` (other classes' presses only save).
    void Upgrade(int c, UpgrdAdsID id);
    void UpgradePrestigeSuccess(UpgrdAdsID id);
    void ClaimUnitVideoSuccess(UpgrdAdsID id, int level);
    void SetupUnitInformationUI();
    void SetupUpgradeBtnUI();
    // Pays for the claim or the next level and applies it; false (nothing changed) when refused.
    bool SetupBtnLogic();

    // Reads presLv and lv from the unit level data.
    void Refresh();

private:
    UnitLevelData* Record() const;
    int MaxPresLv() const;
    void AfterChange();
    void ShowNewLook();
};
