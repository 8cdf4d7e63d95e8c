/*
 * Reads each configuration asset on first use and keeps it in a process-wide slot that the getters
 * return by reference. A getter passes its slot, asset name, built-in factory and check to Get,
 * which calls Load only when the slot is not marked loaded. Load returns either the checked file
 * contents or the built-in values, recording a problem in the second case. Unload clears the marks
 * and the problem list, so the next getter call reads the file again into the same slot.
 */
#include "game/ConfigAssets.h"

#include "engine/assets/Json.h"
#include "engine/platform/Log.h"
#include "game/ConfigFile.h"

namespace {

// Kept at one address for the whole process, so references stay valid across Unload.
template <class T> struct Slot {
    T value{};
    bool loaded = false;
};

struct Loaded {
    Slot<GameConfig> game;
    Slot<UnitConfig> units;
    Slot<UnitGeneralInfor> unitGeneral;
    Slot<LevelConfig> level;
    Slot<std::vector<CamPosByMap>> camPos;
    Slot<std::vector<WeaponUnit>> weapons;
    Slot<::TreasureRates> treasureRates;
    Slot<WinRewardsConfig> winRewards;
    Slot<std::vector<TalentItem>> talentItems;
    Slot<ListSimpleLock> simpleLocks;
    Slot<ServicesConfig> services;
    std::vector<std::string> problems;

    // Clears only the marks: the old values stay readable through existing references until the
    // next getter call overwrites them. A slot added to Loaded must be cleared here too, or Unload
    // would leave it as it was.
    void Forget() {
        game.loaded = units.loaded = unitGeneral.loaded = level.loaded = camPos.loaded = weapons.loaded = false;
        treasureRates.loaded = winRewards.loaded = talentItems.loaded = false;
        simpleLocks.loaded = false;
        services.loaded = false;
        problems.clear();
    }
};

// Built on the first call, so it is ready whichever getter runs first, even during static
// initialization.
Loaded& State() {
    static Loaded state;
    return state;
}

// Every member must be present: a file missing one is as unusable as one with a wrong type.
// The same reading as `brawlmore-sim validate` (ParseConfig).
template <class T, class BuiltIn, class Validate>
T Load(std::string_view asset, std::string_view typeName, BuiltIn builtIn, Validate validate) {
    std::string problem;
    auto read = LoadCheckedConfig<T>(asset, ConfigCheck<T>(validate));
    if (!read) problem = read.error();
    if (problem.empty()) return std::move(read).value();
    problem += "; using the built-in " + std::string(typeName);
    // Logged before the move below, which leaves the string's contents unspecified.
    engine::Log::Warning(problem);
    State().problems.push_back(std::move(problem));
    return builtIn();
}

// Turns a member Validate into a plain function, so that Get takes it in the same form as the
// static checks of the weapons, talents and camera poses.
template <class T> std::string ValidateMember(const T& value) {
    return value.Validate();
}

template <class T>
T& Get(Slot<T>& slot, std::string_view asset, std::string_view typeName, T (*builtIn)(),
       std::string (*validate)(const T&)) {
    if (!slot.loaded) {
        // Assigned into the existing object, which is what keeps earlier references valid.
        slot.value = Load<T>(asset, typeName, builtIn, validate);
        // Set after a fallback as well, so a bad file is reported once and not read again until
        // Unload.
        slot.loaded = true;
    }
    return slot.value;
}

} // namespace

GameConfig& ConfigAssets::Game() {
    return Get(State().game, kGameConfig, "GameConfig", &GameConfig::BuiltIn, &ValidateMember<GameConfig>);
}

UnitConfig& ConfigAssets::Units() {
    return Get(State().units, kUnitConfig, "UnitConfig", &UnitConfig::BuiltIn, &ValidateMember<UnitConfig>);
}

UnitGeneralInfor& ConfigAssets::UnitGeneral() {
    return Get(State().unitGeneral, kUnitGeneralInfor, "UnitGeneralInfor", &UnitGeneralInfor::BuiltIn,
               &ValidateMember<UnitGeneralInfor>);
}

LevelConfig& ConfigAssets::Level() {
    return Get(State().level, kLevelConfig, "LevelConfig", &LevelConfig::BuiltIn,
               &ValidateMember<LevelConfig>);
}

std::vector<CamPosByMap>& ConfigAssets::CamPositions() {
    return Get(State().camPos, kCamPosByMap, "camera poses", &BuiltInCamPositions, &ValidateCamPositions);
}

std::vector<WeaponUnit>& ConfigAssets::Weapons() {
    return Get(State().weapons, kWeaponUnit, "weapons", &WeaponUnits::BuiltIn, &WeaponUnits::Validate);
}

::TreasureRates& ConfigAssets::TreasureRates() {
    // The leading :: is needed because inside this class the plain name means the getter, not the
    // type.
    return Get(State().treasureRates, kTreasureRates, "TreasureRates", &::TreasureRates::BuiltIn,
               &ValidateMember<::TreasureRates>);
}

WinRewardsConfig& ConfigAssets::WinRewards() {
    return Get(State().winRewards, kWinRewardsConfig, "WinRewardsConfig", &WinRewardsConfig::BuiltIn,
               &ValidateMember<WinRewardsConfig>);
}

ListSimpleLock& ConfigAssets::SimpleLocks() {
    return Get(State().simpleLocks, kListSimpleLock, "ListSimpleLock", &ListSimpleLock::BuiltIn,
               &ValidateMember<ListSimpleLock>);
}

std::vector<TalentItem>& ConfigAssets::TalentItems() {
    return Get(State().talentItems, kTalentItems, "TalentItems", &::TalentItems::BuiltIn,
               &::TalentItems::Validate);
}

ServicesConfig& ConfigAssets::Services() {
    return Get(State().services, kServicesConfig, "Services", &ServicesConfig::BuiltIn,
               &ValidateMember<ServicesConfig>);
}

// The results are dropped because the calls matter only for filling the slots. Afterwards Problems
// covers all the assets; before that, it covers only those already asked for.
void ConfigAssets::LoadAll() {
    Game();
    Units();
    UnitGeneral();
    Level();
    CamPositions();
    Weapons();
    TreasureRates();
    WinRewards();
    TalentItems();
    SimpleLocks();
    Services();
}

void ConfigAssets::Unload() {
    State().Forget();
}

// Refers to the live list, which grows as further assets fall back and is emptied by Unload.
const std::vector<std::string>& ConfigAssets::Problems() {
    return State().problems;
}

// One map, which PosesOf also uses for every other map number. The poses follow the index order of
// CameraController: main screen at height 15 tilted 45 degrees, then combat at height 22 tilted
// 54. It has to satisfy ValidateCamPositions itself, since Load does not check built-in values.
std::vector<CamPosByMap> ConfigAssets::BuiltInCamPositions() {
    CamPosByMap map;
    map.camPos = {{0.0f, 15.0f, -14.0f}, {0.0f, 22.0f, -16.5f}};
    map.camRota = {{45.0f, 0.0f, 0.0f}, {54.0f, 0.0f, 0.0f}};
    return {map};
}

std::string ConfigAssets::ValidateCamPositions(const std::vector<CamPosByMap>& camPos) {
    // The camera glides to pose 1 of the first map.
    if (camPos.empty()) return "member '[0]': needs at least one map's camera poses, found none";
    // Two poses, because the combat pose is index 1; positions and rotations are counted
    // separately as they are paired by index. Later maps may be shorter: TakePose then returns
    // false and Glide ends without moving.
    if (camPos[0].camPos.size() < 2)
        return "member '[0].camPos': needs at least 2 poses, found " +
               std::to_string(camPos[0].camPos.size());
    if (camPos[0].camRota.size() < 2)
        return "member '[0].camRota': needs at least 2 poses, found " +
               std::to_string(camPos[0].camRota.size());
    // An empty string means the value is usable.
    return {};
}
