/*
 * Pairs each event with a thin method that raises it and passes its arguments on unchanged, so
 * senders need not touch the multicasts themselves.
 */
#pragma once
// Typed hub of the interface events. OnSetupTutorial belongs to the class, not to the hub object.
#include <string>

#include "core/Singleton.h"
#include "core/TUTORIAL.h"
#include "core/UpgrdAdsID.h"
#include "engine/core/Multicast.h"

class UIEvent : public Singleton<UIEvent> {
public:
    engine::Multicast<> OnCheckEnoughMana;
    engine::Multicast<int, UpgrdAdsID> OnUpgradeBtn;
    engine::Multicast<bool> OnActivateWeaponBtn;
    engine::Multicast<> OnUpdateUnlockUnitOnStart;
    engine::Multicast<> OnSetUnitCardNoti;
    // The text arrives by reference; a listener that needs it after the call should copy it.
    engine::Multicast<int, const std::string&> OnSetUpgradePanelSkill;
    static inline engine::Multicast<TUTORIAL> OnSetupTutorial;

    void CheckEnoughMana() { OnCheckEnoughMana.Raise(); }
    void UpgradeBtn(int classType, UpgrdAdsID upgrdAdsID) { OnUpgradeBtn.Raise(classType, upgrdAdsID); }
    void ActivateWeaponBtn(bool activeBtn) { OnActivateWeaponBtn.Raise(activeBtn); }
    void UpdateUnlockUnitOnStart() { OnUpdateUnlockUnitOnStart.Raise(); }
    void SetUnitCardNoti() { OnSetUnitCardNoti.Raise(); }
    void SetUpgradePanelSkill(int index, const std::string& des) { OnSetUpgradePanelSkill.Raise(index, des); }
    // Static like its event, so it works without the singleton instance.
    static void SetupTutorial(TUTORIAL tut) { OnSetupTutorial.Raise(tut); }
};
