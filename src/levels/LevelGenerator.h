#pragma once
// The shipped level set, computed: six areas of ten levels, one per environment; boss levels every
// fifth level; 1 to 5 waves and 3 to 12 enemies a wave; enemy classes join one by one as the levels
// climb, early waves taking the older classes and the last wave the newest.
#include "game/LevelConfig.h"
#include "levels/MapJson.h"

class LevelGenerator {
public:
    static constexpr int kLevelsPerArea = 10;
    static constexpr int kShippedLevels = 60;

    // Level 1 and up; m_lvGold is the config's GetGoldLevel, written for reference.
    static MapJson Generate(int level, const LevelConfig& gold);

    static int WaveCount(int level);
    static int EnemiesPerWave(int level);
    // The classes that may appear at `level`, in the order they joined.
    static std::vector<int> Roster(int level);
    // The boss entries of a boss level's last wave, by class.
    static std::vector<int> BossClasses(int level);
};
