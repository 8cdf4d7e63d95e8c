#pragma once
// The configuration assets, read from assets/config/*.json once per process and shared by reference:
// changes made during a run (the level, the upgrade records, the enemy gap) last until the process ends,
// across scene loads. A file that is missing, malformed or holds an unusable value is reported (file and
// member) and its built-in values are used instead; nothing here throws or stops the game.
#include <string>
#include <string_view>
#include <vector>

#include "game/CamPosByMap.h"
#include "game/GameConfig.h"
#include "game/LevelConfig.h"
#include "game/UnitConfig.h"
#include "game/UnitGeneralInfor.h"
#include "inventory/ListSimpleLock.h"
#include "progression/TalentItem.h"
#include "rewards/TreasureRates.h"
#include "rewards/WinRewardsConfig.h"
#include "services/ServicesConfig.h"
#include "weapons/WeaponUnit.h"

class ConfigAssets {
public:
    // Asset names, e.g. "config/GameConfig" is assets/config/GameConfig.json.
    static constexpr std::string_view kGameConfig = "config/GameConfig";
    static constexpr std::string_view kUnitConfig = "config/UnitConfig";
    static constexpr std::string_view kUnitGeneralInfor = "config/UnitGeneralInfor";
    static constexpr std::string_view kLevelConfig = "config/LevelConfig";
    static constexpr std::string_view kCamPosByMap = "config/CamPosByMap";
    static constexpr std::string_view kWeaponUnit = "config/WeaponUnit";
    static constexpr std::string_view kTreasureRates = "config/TreasureRates";
    static constexpr std::string_view kWinRewardsConfig = "config/WinRewardsConfig";
    static constexpr std::string_view kTalentItems = "config/TalentItems";
    static constexpr std::string_view kListSimpleLock = "config/ListSimpleLock";
    static constexpr std::string_view kServicesConfig = "config/Services";

    // Each is read on first use.
    static GameConfig& Game();
    static UnitConfig& Units();
    static UnitGeneralInfor& UnitGeneral();
    static LevelConfig& Level();
    static std::vector<CamPosByMap>& CamPositions();
    // WeaponManager.weaponUnits: the twelve WeaponUnit assets by item id.
    static std::vector<WeaponUnit>& Weapons();
    // The loot boxes' rate rows (Treasure) and the per-level win rewards (ConfigManager.m_WinRewardsConfig).
    static ::TreasureRates& TreasureRates();
    static WinRewardsConfig& WinRewards();
    // The talent board's twelve TalentItem assets, in TreeType order.
    static std::vector<TalentItem>& TalentItems();
    // The inventory slots locked until a map level (WeaponManager.simpleLock).
    static ListSimpleLock& SimpleLocks();
    // The advertising key, the store page and the house videos' length.
    static ServicesConfig& Services();

    // Reads every asset not read yet (start-up).
    static void LoadAll();
    // Forgets what was read, so the next use reads the files again as a new process would (restarts in
    // the script runner, tests). The assets keep their addresses: references taken before stay valid
    // and see the values read again.
    static void Unload();
    // The problems reported since the last Unload, one line per asset that fell back.
    static const std::vector<std::string>& Problems();

    static std::vector<CamPosByMap> BuiltInCamPositions();
    static std::string ValidateCamPositions(const std::vector<CamPosByMap>& camPos);
};
