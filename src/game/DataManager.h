#pragma once
// The player's progress: level, gold, gem, the hero upgrade records and a few flags. It loads them from
// the store when it is created (before any other manager reads them), writes every change through at
// once, and saves again when the application is paused or quits. Gold and gem live only in the store.
//
// A damaged or hand-edited save never stops the game: a value of the wrong type or out of range is
// reported (engine::Log::Warning naming the key) and replaced by its default in memory; the store is
// written only where the game writes that key anyway, and no other key is touched. Negative gold or
// gems are repaired to 0 the same way.
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "game/ConfigAssets.h"
#include "game/GameConfig.h"
#include "game/UnitConfig.h"
#include "game/UnitGeneralInfor.h"

namespace engine {
class KeyValueStore;
}

class DataManager : public Singleton<DataManager> {
public:
    // Scene values; by default the process-wide assets.
    GameConfig* gameData = &ConfigAssets::Game();
    UnitConfig* unitData = &ConfigAssets::Units();
    UnitGeneralInfor* unitConfigInfor = &ConfigAssets::UnitGeneral();

    int GetCurrentLevel() const;
    void SetGameLevel(int value);

    // Straight from the store on every call.
    int GetGold() const;
    int GetGem() const;
    // Spending passes a negative amount; callers check the balance first. A balance never goes below 0
    // nor past the int's limit: a sum beyond INT_MAX stops at it, and a payment larger than the balance
    // (which the rules should have refused) is refused here too, with a warning: nothing is taken and
    // the call returns false.
    bool ClaimGold(int addGold);
    bool ClaimGem(int addGem);
    // A value below 0 is stored as 0.
    void SetGold(int value);
    void SetGem(int value);

    void SaveGameData();
    void LoadGameData();
    void SetupGameData();

    void SaveUnitUpgradeInfor();
    // Records are matched by position; a missing "videoClaim" reads as 0.
    void LoadUnitUpgradeInfor();
    void SetupUnitUpgradeInfor();

    void InitOtherMiscData();

    // After a won level below the last one.
    void PassLevel();
    void ResetAllData();
    void ResetGameData();

    // The zero vector outside the list.
    glm::vec3 GetOnStgPPos(int index) const;
    glm::vec3 GetOutStgPPos(int index) const;
    glm::vec3 GetOnStgEPos(int index) const;
    glm::vec3 GetOutStgEPos(int index) const;
    int GetOutStgPPosCount() const;
    int GetOutStgEPosCount() const;
    int GetOnStageCornerCount() const;
    glm::vec3 GetStgCornerPos(int index) const;
    glm::vec3 GetStdStgCornerPos(int index) const;

    // "unitUpgrade" as written: an array of {"name","presLv","level","videoClaim"}, no white space.
    static std::string UnitUpgradeText(const std::vector<UnitLevelData>& records);

    // What was wrong with the save at start-up, as logged.
    const std::vector<std::string>& SaveProblems() const { return saveProblems_; }

    void OnCreate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static engine::KeyValueStore& Store();
    void ApplyScreenResolution();
    void Report(std::string problem);
    // The stored int, or `fallback` (reported) when the key holds another type; `fallback` when missing.
    int SavedInt(const std::string& key, int fallback);
    // SavedInt, with a value below 0 reported and repaired to 0.
    int SavedBalance(const std::string& key, int fallback);
    bool ChangeBalance(const std::string& key, int balance, int amount);
    void StoreBalance(const std::string& key, int value);
    void ResetUpgradeRecords(const std::string& why);
    void LoadUpgradeRecord(const nlohmann::json& element, size_t index);
    void ReportOtherKeysOfWrongType();

    std::vector<std::string> saveProblems_;
};
