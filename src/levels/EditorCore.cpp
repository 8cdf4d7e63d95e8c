/*
 * Holds one level's header, waves and a preview list in memory, and moves them to and from map
 * files. Loading and saving go through Read and Write, which check the level name before a path is
 * built from it. LoadJson and SetFromMap fill the fields and ToMap gathers them again, so FixMap
 * can rewrite a level by loading it and then saving. The preview list is separate from the waves:
 * editing a wave leaves it as it is until LoadWave runs again.
 */
#include "levels/EditorCore.h"

#include <algorithm>
#include <utility>

#include "engine/platform/Log.h"
#include "game/ConfigAssets.h"

namespace {

// One hook shared by all EditorCore objects. Being a function-local static, it is constructed on
// first use, so it can be set from other static initialisers too.
std::function<void()>& ResetHook() {
    static std::function<void()> hook;
    return hook;
}

// Level names become file names: only decimal numbers, so nothing leaves the folder.
engine::Result<void> CheckLevelName(const std::string& level) {
    // The empty test is needed because all_of is true for an empty string, and front() below needs
    // a character.
    bool digits = !level.empty() &&
                  std::all_of(level.begin(), level.end(), [](char c) { return c >= '0' && c <= '9'; });
    // A leading zero is refused, so "7" passes while "0" and "07" fail, and a level has just one
    // spelling.
    if (!digits || level.front() == '0')
        return engine::Fail("level '" + level + "': a level is named by its number, 1 or more");
    return {};
}

} // namespace

std::string EditorCore::FileNameOf(const std::string& level) const {
    if (levelsFolder_) return (*levelsFolder_ / (level + ".json")).string();
    return MapJson::FileNameOf(level);
}

// The name check yields a Result<void>, so its error is wrapped again for the MapJson result.
engine::Result<MapJson> EditorCore::Read(const std::string& level) const {
    if (auto name = CheckLevelName(level); !name) return engine::Fail(name.error());
    if (levelsFolder_) return MapJson::ReadFile(*levelsFolder_ / (level + ".json"));
    return MapJson::Load(level);
}

engine::Result<void> EditorCore::Write(const std::string& level, const MapJson& map) const {
    if (auto name = CheckLevelName(level); !name) return name;
    if (!levelsFolder_)
        return engine::Fail("level " + level +
                            ": no levels folder to save into (the packaged levels are read-only)");
    return map.WriteFile(*levelsFolder_ / (level + ".json"));
}

engine::Result<void> EditorCore::LoadJson(const std::string& level) {
    RemoveAllEnemies();
    m_Waves.clear();
    // The preview and waves are already cleared here, so after a failed read they stay empty while
    // the header fields keep their former values.
    auto map = Read(level);
    if (!map) return engine::Fail(map.error());
    const MapJson& m = map.value();
    m_lvGold = m.m_lvGold;
    m_Mode = m.m_Mode;
    m_MapEnvi = m.m_MapEnvi;
    m_MinLevel = m.m_MinLevel;
    m_MaxLevel = m.m_MaxLevel;
    m_Waves.insert(m_Waves.end(), m.m_Waves.begin(), m.m_Waves.end());
    engine::Log::Info("Load " + level + " !!!");
    return {};
}

MapJson EditorCore::ToMap() const {
    MapJson map;
    map.m_lvGold = m_lvGold;
    map.m_Mode = m_Mode;
    map.m_MapEnvi = m_MapEnvi;
    // The count is taken from the list, as the editor has no field for it: four waves in m_Waves
    // give m_WaveAmount 4.
    map.m_WaveAmount = static_cast<int>(m_Waves.size());
    map.m_MaxLevel = m_MaxLevel;
    map.m_MinLevel = m_MinLevel;
    map.m_Waves = m_Waves;
    return map;
}

void EditorCore::SetFromMap(const MapJson& map) {
    RemoveAllEnemies();
    m_lvGold = map.m_lvGold;
    m_Mode = map.m_Mode;
    m_MapEnvi = map.m_MapEnvi;
    m_MinLevel = map.m_MinLevel;
    m_MaxLevel = map.m_MaxLevel;
    m_Waves = map.m_Waves;
}

engine::Result<void> EditorCore::SaveToJson(const std::string& level) {
    if (auto written = Write(level, ToMap()); !written) return written;
    engine::Log::Info("Save " + level + " !!!");
    return {};
}

engine::Result<void> EditorCore::SaveToJsonTest(const std::string& level, int map, int maxLevel,
                                                int minLevel) {
    // The overrides go into a copy, so the editor's own environment and bounds stay as they were
    // after the save.
    MapJson m = ToMap();
    m.m_MapEnvi = map;
    m.m_MaxLevel = maxLevel;
    m.m_MinLevel = minLevel;
    if (auto written = Write(level, m); !written) return written;
    engine::Log::Info("Save " + level + " !!!");
    return {};
}

engine::Result<void> EditorCore::FixMap() {
    if (!levelsFolder_)
        return engine::Fail("FixMap: no levels folder to rewrite (the packaged levels are read-only)");
    // A trial pass that reads all 40 files and discards the results, so a level that cannot be
    // read stops the batch before any write.
    for (int level = kFixFirstLevel; level <= kFixLastLevel; ++level) {
        if (auto map = Read(std::to_string(level)); !map)
            return engine::Fail(map.error() + " (nothing was rewritten)");
    }
    // LoadJson has to come before the save, since ToMap takes gold, mode and waves from the
    // fields. Afterwards the fields hold level 60 as it was read, not with the new environment and
    // bounds.
    for (int level = kFixFirstLevel; level <= kFixLastLevel; ++level) {
        const std::string name = std::to_string(level);
        if (auto loaded = LoadJson(name); !loaded) return loaded;
        if (auto saved = SaveToJsonTest(name, kFixMap, kFixLastLevel, kFixFirstLevel); !saved) return saved;
    }
    return {};
}

// An override that is set but empty still counts as set, and leaves no position for any enemy. The
// result is a reference, so it must not be used after the list behind it changes.
const std::vector<glm::vec3>& EditorCore::EnemyPositions() const {
    if (enemyPositions) return *enemyPositions;
    return ConfigAssets::UnitGeneral().enemyPos;
}

void EditorCore::LoadWave(int wave) {
    if (wave < 1 || wave > static_cast<int>(m_Waves.size())) return;
    RemoveAllEnemies();
    const auto& positions = EnemyPositions();
    // k runs on across the entries and i restarts for each. With amounts 3 and 2 and four
    // positions, k 0 to 3 are placed and k 4 is counted as skipped.
    size_t k = 0;
    int skipped = 0;
    for (const auto& spawn : m_Waves[static_cast<size_t>(wave - 1)].units) {
        for (int i = 0; i < spawn.m_Amount; ++i, ++k) {
            if (k >= positions.size()) {
                ++skipped;
                continue;
            }
            // A copy, so flattening the height does not change the configured position.
            glm::vec3 p = positions[k];
            p.y = 0.0f; // enemies stand on the floor whatever the configured height
            CreateEnemy(spawn.m_Type, p, spawn.m_IsBoss);
        }
    }
    if (skipped > 0) {
        engine::Log::Warning("wave " + std::to_string(wave) + ": " + std::to_string(skipped) +
                             " enemies have no enemy position left (" + std::to_string(positions.size()) +
                             " configured)");
    }
    engine::Log::Info("Load wave!!!");
}

void EditorCore::CreateEnemy(int index, glm::vec3 position, int isBoss) {
    createdEnemies.push_back(PreviewEnemy{index, isBoss, position});
}

void EditorCore::RemoveEnemy(int index) {
    if (index < 0 || index >= static_cast<int>(createdEnemies.size())) return;
    createdEnemies.erase(createdEnemies.begin() + index);
}

void EditorCore::RemoveEnemiesAtRange(int begin, int end) {
    // Clipping makes any pair of ends usable: with five enemies, -2 to 9 becomes 0 to 4. An empty
    // list gives end -1, which the test below turns away.
    begin = std::max(begin, 0);
    end = std::min(end, static_cast<int>(createdEnemies.size()) - 1);
    if (begin > end) return;
    // erase takes a half-open range, hence the + 1 that includes the enemy at end.
    createdEnemies.erase(createdEnemies.begin() + begin, createdEnemies.begin() + end + 1);
}

void EditorCore::RemoveAllEnemies() {
    createdEnemies.clear();
}

bool EditorCore::AddSpawn(int wave, const UnitSpawn& spawn) {
    if (wave < 1 || wave > static_cast<int>(m_Waves.size())) return false;
    m_Waves[static_cast<size_t>(wave - 1)].units.push_back(spawn);
    return true;
}

bool EditorCore::RemoveSpawn(int wave, int entry) {
    if (wave < 1 || wave > static_cast<int>(m_Waves.size())) return false;
    auto& units = m_Waves[static_cast<size_t>(wave - 1)].units;
    if (entry < 0 || entry >= static_cast<int>(units.size())) return false;
    units.erase(units.begin() + entry);
    return true;
}

bool EditorCore::AddWave() {
    if (static_cast<int>(m_Waves.size()) >= MapJson::kMaxWaves) return false;
    m_Waves.emplace_back();
    return true;
}

bool EditorCore::RemoveWave(int wave) {
    // The size test comes first and also covers an empty list. Waves after the removed one move
    // down by one number.
    if (m_Waves.size() <= 1 || wave < 1 || wave > static_cast<int>(m_Waves.size())) return false;
    m_Waves.erase(m_Waves.begin() + (wave - 1));
    return true;
}

void EditorCore::ResetData() {
    if (auto& hook = ResetHook()) {
        hook();
        return;
    }
    engine::Log::Info("ResetData: no saved progress is wired to the editor");
}

// Replaces the earlier hook for all editors; an empty function removes it, and ResetData then just
// logs.
void EditorCore::SetResetDataHook(std::function<void()> hook) {
    ResetHook() = std::move(hook);
}
