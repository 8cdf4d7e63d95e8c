#pragma once
// Checks an assets folder: every level map against the format and the rules the game relies on
// without checking them, and every configuration file the game reads (GameConfig, UnitConfig,
// LevelConfig, CamPosByMap, UnitGeneralInfor, LevelSet, Arena and the eight UnitInformation_<Class>)
// against its struct through the game's own reading and check (ParseConfig in game/ConfigFile.h), so a
// file the game refuses is a fault here and the other way round. Each fault is one line,
// "FILE: member 'NAME': what is wrong" (or "FILE: what is wrong" for the file as a whole).
//
// Level rules: at least one wave and m_WaveAmount equal to the number of waves; no empty wave (a
// wave is only cleared on a death); the first wave fits the configured enemy positions; every type is
// an enemy class and no amount is negative; the mode is 0 or 1 and the environment a MAPENVI value; a
// file for every level from 1 to maxLevel; each file's area holds its own level with m_MaxLevel above
// m_MinLevel; areas follow each other without gaps or overlaps, area k showing environment k, every
// level of an area carrying the same bounds and environment, and the last area ending at maxLevel.
// Counts have limits (MapJson::kMaxWaves, Wave::kMaxEnemies, LevelSet::kMaxLevel): a map beyond them is
// refused as the game refuses it, and no level file or maxLevel beyond LevelSet::kMaxLevel is followed,
// so the check runs in bounded time and memory on any folder.
#include <filesystem>
#include <string>
#include <vector>

struct MapJson;

class LevelValidator {
public:
    struct Report {
        std::vector<std::string> faults;
        int levelFiles = 0;
        int configFiles = 0;
        int maxLevel = 0;
        bool Clean() const { return faults.empty(); }
    };

    // `assetsDir` holds levels/ and config/; files are named in faults as assetsDir/levels/N.json.
    static Report Check(const std::filesystem::path& assetsDir);
    // The same check with the file of `level` replaced by `edited` (held in memory, read back through
    // the map reader as if it had been written), so an edit is judged before it is saved.
    static Report Check(const std::filesystem::path& assetsDir, int level, const MapJson& edited);
};
