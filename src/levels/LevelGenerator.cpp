#include "levels/LevelGenerator.h"

#include <algorithm>

namespace {

enum EnemyClass : int { BOY, BRUSKER, WARRIOR, NINJA, SUMO, VIKING, DOLLARO, HOLIGAN };

// The level at which each class joins the roster, in class order.
constexpr int kJoinLevel[UnitSpawn::kClassCount] = {1, 4, 8, 12, 16, 24, 32, 42};
constexpr int kMaxClassesPerWave = 3;
constexpr int kMaxEnemiesPerWave = 12; // the enemy stand positions of a first wave

bool IsRanged(int type) {
    return type == NINJA || type == DOLLARO;
}

// num / den rounded half to even, on integers so no float decides a tie.
int DivideRoundHalfEven(int num, int den) {
    int q = num / den;
    int twiceRem = 2 * (num % den);
    if (twiceRem > den || (twiceRem == den && q % 2 != 0)) ++q;
    return q;
}

// n enemies split evenly over the classes, the first ones taking the remainder; ranged classes are
// capped at a quarter of the wave and their excess goes to the first class that fights up close.
std::vector<UnitSpawn> Split(int n, const std::vector<int>& classes) {
    const int k = static_cast<int>(classes.size());
    std::vector<int> amounts(classes.size());
    for (int i = 0; i < k; ++i)
        amounts[i] = n / k + (i < n % k ? 1 : 0);
    const int cap = std::max(1, n / 4);
    int excess = 0;
    for (int i = 0; i < k; ++i) {
        if (IsRanged(classes[i]) && amounts[i] > cap) {
            excess += amounts[i] - cap;
            amounts[i] = cap;
        }
    }
    for (int i = 0; i < k && excess > 0; ++i) {
        if (!IsRanged(classes[i])) {
            amounts[i] += excess;
            excess = 0;
        }
    }
    std::vector<UnitSpawn> units;
    for (int i = 0; i < k; ++i) {
        if (amounts[i] > 0) units.emplace_back(classes[i], amounts[i], 0);
    }
    return units;
}

// Enemies added to the first class of every wave, by level, as the autoplay bot measured them.
int Extra(int level, bool boss) {
    if (level < 4) return 0;
    if (level <= 5) return boss ? 1 : 2;
    if (level <= 9) return level == 9 ? 5 : 3;
    if (level == 10) return 0;
    if (level == 15) return 3;
    if (level <= 24) return boss ? 2 : (level == 13 ? 2 : level == 21 || level == 22 ? 4 : 3);
    if (level == 31) return 3;
    if (level <= 32) return boss ? 1 : 2;
    if (level <= 39) return 1;
    return 0;
}

} // namespace

int LevelGenerator::WaveCount(int level) {
    // Level 3 still teaches: one wave, so a new player wins it at once.
    if (level <= 3) return 1;
    if (level <= 5) return 2;
    if (level <= 10) return 3;
    // The second area has a fourth wave; level 24, where the Viking joins, keeps three.
    if (level <= 23) return 4;
    if (level == 24) return 3;
    if (level <= 44) return 4;
    return 5;
}

int LevelGenerator::EnemiesPerWave(int level) {
    int n = std::min(3 + (level - 1) / 5, kMaxEnemiesPerWave);
    // The five-wave levels of the last area: one fewer a wave, and no breather.
    if (level >= 45) return std::min(n, kMaxEnemiesPerWave - 1);
    // A breather at the start of every area after the first.
    if (level > kLevelsPerArea && (level % 10 == 1 || level % 10 == 2)) --n;
    return n;
}

std::vector<int> LevelGenerator::Roster(int level) {
    std::vector<int> roster;
    for (int c = 0; c < UnitSpawn::kClassCount; ++c) {
        if (level >= kJoinLevel[c]) roster.push_back(c);
    }
    return roster;
}

std::vector<int> LevelGenerator::BossClasses(int level) {
    if (level % 5 != 0) return {};
    switch (level) {
    case 5:
        return {BRUSKER};
    case 10:
        return {WARRIOR};
    case 15:
        return {BRUSKER};
    case 20:
        return {SUMO};
    case 25:
        return {WARRIOR};
    case 30:
        return {VIKING};
    case 35:
        return {SUMO};
    case 40:
        return {HOLIGAN};
    case 45:
        return {VIKING};
    case 50:
        return {SUMO};
    case 55:
        return {HOLIGAN};
    case 60:
        return {VIKING, HOLIGAN};
    default:
        return {Roster(level).back()};
    }
}

MapJson LevelGenerator::Generate(int level, const LevelConfig& gold) {
    level = std::max(level, 1);
    MapJson map;
    const int area = (level - 1) / kLevelsPerArea;
    map.m_MapEnvi = area;
    map.m_MinLevel = kLevelsPerArea * area + 1;
    map.m_MaxLevel = kLevelsPerArea * area + kLevelsPerArea;
    map.m_Mode = level % 5 == 0 ? 1 : 0;
    map.m_lvGold = gold.GetGoldLevel(level);

    const int waves = WaveCount(level);
    const int n = EnemiesPerWave(level);
    const std::vector<int> roster = Roster(level);
    const int r = static_cast<int>(roster.size());
    const int k = std::min(kMaxClassesPerWave, r);
    for (int w = 0; w < waves; ++w) {
        const int start = DivideRoundHalfEven(w * (r - k), std::max(waves - 1, 1));
        std::vector<int> classes(roster.begin() + start, roster.begin() + start + k);
        Wave wave;
        int normal = n;
        if (map.m_Mode == 1 && w == waves - 1) {
            // Bosses lead the last wave, so they walk in from outside and never take a stand position.
            const std::vector<int> bosses = BossClasses(level);
            for (int b : bosses)
                wave.units.emplace_back(b, 1, 1);
            // Two bosses are the finale on their own: only a pair of others beside them.
            normal = bosses.size() > 1 ? 2 : std::max(n - (level >= 45 ? 4 : 2), 2);
        }
        for (const auto& u : Split(normal, classes))
            wave.units.push_back(u);
        map.m_Waves.push_back(std::move(wave));
    }
    // Measured by the autoplay bot: levels 4-39 fuller (the heroes outgrow their ordinary levels
    // otherwise), and from level 40 the waves after the first a little lighter.
    const int extra = Extra(level, map.m_Mode == 1);
    if (extra > 0)
        for (Wave& w : map.m_Waves)
            for (auto& u : w.units)
                if (!u.IsBoss()) {
                    u.m_Amount += extra;
                    break;
                }
    if (level >= 40)
        for (size_t w = 1; w < map.m_Waves.size(); ++w) {
            // From level 45 boss levels lose two a wave (the finale three), and an ordinary level's
            // last wave two (three from level 53).
            const bool last = w + 1 == map.m_Waves.size();
            int fewer = level < 45 ? 1
                        : map.m_Mode == 1 ? (level == 60 ? 3 : 2)
                        : last ? (level >= 53 ? 3 : 2)
                        : 1;
            for (auto& u : map.m_Waves[w].units)
                while (fewer > 0 && !u.IsBoss() && u.m_Amount > 1) {
                    --u.m_Amount;
                    --fewer;
                }
        }
    map.m_WaveAmount = static_cast<int>(map.m_Waves.size());
    return map;
}
