#pragma once
// The controls under a class card. Each carries the class of its card (every card has its own
// controls), so the shared selection of a one-page screen is not needed.
//   UpgradeButton         btn_Upgrade: claim or upgrade; held, it repeats while the gold lasts
//   Btn_UpgradeByAds      btn_UpgradePrestige: a prestige for a rewarded video
//   Btn_UpgradeByGem      btn_UpgradeByGem: a prestige for 50 gems
//   Btn_ClaimUnitByVideo  g_BtnClaimUnitByVideo: one more video towards claiming a locked class
#include "core/UpgrdAdsID.h"
#include "engine/ui/PointerHandler.h"

class UpgradeBtnGeneral : public engine::PointerHandler {
public:
    int classType = 0;
    UpgrdAdsID upgrdAdsID = UpgrdAdsID::Boy;

    // Press sound, then the UI hub's OnUpgradeBtn with this card's class. The card's button runs it on
    // a click, which its interactable flag gates.
    virtual void UpgradeUnitAndSetBtn();

    unsigned HandledEvents() const override { return 0; }
};

class UpgradeButton : public UpgradeBtnGeneral {
public:
    static constexpr float kFirstGap = 0.5f;
    static constexpr float kFastGap = 0.05f;

    bool m_Pressed = false;
    float m_PressTime = 0;
    float m_PressTimeGap = kFirstGap;
    int m_ContinousPress = 0;

    // Listening to "UPGRADE" while the player can afford the next step.
    void StartListen();
    void StopListen();
    bool Listening() const { return listening_; }
    // "UPGRADE" reached this button: it repeats only when it is the one held.
    void SetBtnPressed();

    void OnPointerDown(engine::PointerEvent& e) override;
    void OnPointerUp(engine::PointerEvent& e) override;
    unsigned HandledEvents() const override { return engine::kPointerDown | engine::kPointerUp; }
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Reset();
    bool listening_ = false;
    bool held_ = false;
};

class Btn_UpgradeByAds : public UpgradeBtnGeneral {};

class Btn_UpgradeByGem : public UpgradeBtnGeneral {
public:
    static constexpr int kGemPrice = 50;
    void UpgradeUnitAndSetBtn() override;
};

class Btn_ClaimUnitByVideo : public UpgradeBtnGeneral {
public:
    void UpgradeUnitAndSetBtn() override;
};
