#pragma once
// The map of one level, as its JSON text asset holds it: the level named N is the asset "N"
// (assets/levels/N.json). Members are read by name, unknown ones ignored, missing ones left at 0 or
// empty; they are written in the order below, indented.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Result.h"
#include "levels/Wave.h"

struct MapJson {
    // The most waves a level may hold (the shipped levels have up to 5; the HUD has a wave-dot layout
    // per wave count).
    static constexpr int kMaxWaves = 10;

    int m_lvGold = 0;     // recorded by the authoring tool; the game pays level gold from LevelConfig
    int m_Mode = 0;       // 0 = normal, 1 = boss level
    int m_MapEnvi = 0;    // a MAPENVI value, and the index of the level's world-map area
    int m_WaveAmount = 0; // equals m_Waves.size()
    int m_MaxLevel = 0;   // last level of the area
    int m_MinLevel = 0;   // first level of the area
    std::vector<Wave> m_Waves;

    bool operator==(const MapJson&) const = default;

    // "12": the asset name of level 12.
    static std::string AssetName(int level) { return std::to_string(level); }
    // "levels/12.json": how messages name the packaged file of an asset.
    static std::string FileNameOf(std::string_view assetName);

    // Refuses text that is not JSON, members of the wrong type, negative amounts, classes that are
    // no enemy class and counts beyond their limits: more than kMaxWaves waves (m_Waves, and
    // m_WaveAmount outside 0 ... kMaxWaves), a wave of more than Wave::kMaxEnemies enemies, area bounds
    // (m_MinLevel, m_MaxLevel) outside 0 ... LevelSet::kMaxLevel. The message names the file and the
    // member.
    static engine::Result<MapJson> Parse(std::string_view text, const std::string& fileName);
    // The map of level N from the packaged text assets.
    static engine::Result<MapJson> Load(int level);
    static engine::Result<MapJson> Load(std::string_view assetName);
    // The level editor's "play": until cleared, Load of that level gives this map instead of the
    // packaged one (nothing is written). One level at a time; setting another replaces it.
    static void SetPlayOverride(int level, const MapJson& map);
    static void ClearPlayOverride();
    // The level whose map is overridden; 0 for none.
    static int PlayOverrideLevel();
    // A file anywhere, named in messages as `fileName` (the path itself when empty).
    static engine::Result<MapJson> ReadFile(const std::filesystem::path& path,
                                            const std::string& fileName = {});

    // Indented with four spaces, with a final newline.
    std::string ToText() const;
    // Replaces the file at once (written beside it, then renamed), so a reader never sees half a map.
    engine::Result<void> WriteFile(const std::filesystem::path& path) const;

    // The enemies of every wave, in order; stops at the int's limit.
    int EnemyCount() const;

    template <class V> void Visit(V& v) {
        v("m_lvGold", m_lvGold);
        v("m_Mode", m_Mode);
        v("m_MapEnvi", m_MapEnvi);
        v("m_WaveAmount", m_WaveAmount);
        v("m_MaxLevel", m_MaxLevel);
        v("m_MinLevel", m_MinLevel);
        v("m_Waves", m_Waves);
    }
};
