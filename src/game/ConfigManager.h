#pragma once
// Holds the configuration the battle and the camera read: the camera poses by map and the level tuning;
// and the win rewards of each level.
#include <vector>

#include "core/Singleton.h"
#include "game/CamPosByMap.h"
#include "game/ConfigAssets.h"
#include "game/LevelConfig.h"

class ConfigManager : public Singleton<ConfigManager> {
public:
    // Scene values; by default the process-wide assets.
    std::vector<CamPosByMap> camPos = ConfigAssets::CamPositions();
    LevelConfig* levelConfig = &ConfigAssets::Level();
    WinRewardsConfig* m_WinRewardsConfig = &ConfigAssets::WinRewards();
};
