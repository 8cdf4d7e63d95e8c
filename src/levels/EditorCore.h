#pragma once
// The level-authoring operations: load a level's map into editable fields, write it back, batch-fix
// a range of levels, and preview where a wave's enemies would stand. Headless: a preview enemy is a
// record of what would be placed, not a unit in a scene.
//
// Maps are read from a levels folder when one is given (and written there), otherwise from the
// packaged text assets, which are never written.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/Result.h"
#include "levels/MapJson.h"

struct PreviewEnemy {
    int unitClass = 0;
    int isBoss = 0;
    glm::vec3 position{0.0f};

    bool operator==(const PreviewEnemy&) const = default;
};

class EditorCore {
public:
    // The batch rewrite of FixMap.
    static constexpr int kFixFirstLevel = 21;
    static constexpr int kFixLastLevel = 60;
    static constexpr int kFixMap = 1;

    // Reads the packaged levels; saving is refused.
    EditorCore() = default;
    // Reads and writes <levelsFolder>/N.json.
    explicit EditorCore(std::filesystem::path levelsFolder) : levelsFolder_(std::move(levelsFolder)) {}

    // The fields mirror the map file.
    int m_lvGold = 0;
    int m_Mode = 0;
    int m_MapEnvi = 0;
    int m_MinLevel = 0;
    int m_MaxLevel = 0;
    std::vector<Wave> m_Waves;
    std::vector<PreviewEnemy> createdEnemies;
    bool isSetupInspector = false;
    // Where LoadWave puts the k-th enemy; unset: the configured UnitGeneralInfor.enemyPos.
    std::optional<std::vector<glm::vec3>> enemyPositions;

    const std::optional<std::filesystem::path>& LevelsFolder() const { return levelsFolder_; }
    // Where level N is read from: "<folder>/N.json", or the packaged "levels/N.json".
    std::string FileNameOf(const std::string& level) const;

    // Clears the preview and the waves, then copies the map's header and waves. `level` is the
    // decimal level number.
    engine::Result<void> LoadJson(const std::string& level);
    // Writes the fields as the map of `level` (m_WaveAmount = the number of waves), replacing the file.
    engine::Result<void> SaveToJson(const std::string& level);
    // The same with environment and area bounds given.
    engine::Result<void> SaveToJsonTest(const std::string& level, int map, int maxLevel, int minLevel);
    // Levels 21 to 60 moved to environment 1 and the area 21-60, keeping waves, mode and gold. Every
    // file is read before the first is written, so a missing or broken one leaves all of them as they were.
    engine::Result<void> FixMap();

    // Wave counted from 1; above the count nothing happens. Places the wave as a first wave is placed:
    // the k-th enemy over the entries in order stands on enemy position k. Enemies beyond the last
    // position are not placed (and a warning says so).
    void LoadWave(int wave);
    void CreateEnemy(int index, glm::vec3 position, int isBoss = 0);
    // Indices outside the list are ignored.
    void RemoveEnemy(int index);
    // Inclusive of both ends, clipped to the list.
    void RemoveEnemiesAtRange(int begin, int end);
    void RemoveAllEnemies();

    // Editing the waves (counted from 1). An entry goes after the wave's others, in spawn order; limits
    // of counts are left to the check (a wave over Wave::kMaxEnemies is what `validate` reports).
    // False, and nothing changes, for a wave or entry that does not exist.
    bool AddSpawn(int wave, const UnitSpawn& spawn);
    bool RemoveSpawn(int wave, int entry); // entry counted from 0
    // A new empty wave after the last; false at MapJson::kMaxWaves.
    bool AddWave();
    // False for the last remaining wave (a level has at least one).
    bool RemoveWave(int wave);

    // Resets the saved progress through the hook the game installs; without one it only logs.
    void ResetData();
    static void SetResetDataHook(std::function<void()> hook);

    // The fields as a map file would hold them.
    MapJson ToMap() const;
    // The header and waves of a map (the preview is cleared).
    void SetFromMap(const MapJson& map);

private:
    engine::Result<MapJson> Read(const std::string& level) const;
    engine::Result<void> Write(const std::string& level, const MapJson& map) const;
    const std::vector<glm::vec3>& EnemyPositions() const;

    std::optional<std::filesystem::path> levelsFolder_;
};
