/*
 * Passes progression events with their arguments to typed listeners, which subscribe on the public
 * lists; callers announce through the two methods rather than through bus names.
 */
#pragma once
// Typed hub of the progression-data events.
#include "core/Singleton.h"
#include "core/UpgrdAdsID.h"
#include "engine/core/Multicast.h"

class DataEvent : public Singleton<DataEvent> {
public:
    engine::Multicast<UpgrdAdsID> OnUpgradePrestigeSuccess;
    engine::Multicast<UpgrdAdsID, int> OnClaimUnitByVideo;

    void UpgradePrestigeSuccess(UpgrdAdsID upgradeID) { OnUpgradePrestigeSuccess.Raise(upgradeID); }
    void ClaimUnitByVideo(UpgrdAdsID unitClass, int level) { OnClaimUnitByVideo.Raise(unitClass, level); }
};
