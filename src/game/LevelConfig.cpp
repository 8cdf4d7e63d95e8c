#include "game/LevelConfig.h"

#include "engine/platform/NumberText.h"

namespace {

constexpr int kLevelsPerPrestige = 30;

// A zero gap would divide by zero; the loader refuses one, this keeps a bad runtime edit harmless.
int Steps(int curMapLevel, int gap) {
    return gap > 0 ? (curMapLevel - 1) / gap : 0;
}

} // namespace

int LevelConfig::GetGoldLevel(int curMapLevel) const {
    return lvGoldBase + lvGoldIncrs * Steps(curMapLevel, lvGoldGap);
}

int LevelConfig::GetEnemyStep(int curMapLevel) const {
    return lvEnemyBase + lvEnemyIncrs * Steps(curMapLevel, lvEnemyGap);
}

int LevelConfig::GetEnemyPresLv(int curMapLevel) const {
    int s = GetEnemyStep(curMapLevel);
    return s / kLevelsPerPrestige + (s % kLevelsPerPrestige != 0 ? 1 : 0);
}

int LevelConfig::GetEnemyLevel(int curMapLevel) const {
    int r = GetEnemyStep(curMapLevel) % kLevelsPerPrestige;
    return r == 0 ? kLevelsPerPrestige : r;
}

void LevelConfig::SetEnemyLevel(int level) {
    if (level < 1) return;
    lvEnemyIncrs = 1;
    if (level <= 20)
        lvEnemyGap = 6;
    else if (level <= 40)
        lvEnemyGap = 5;
    else if (level <= 60)
        lvEnemyGap = 4;
    else
        lvEnemyGap = 3;
}

std::string LevelConfig::Validate() const {
    // Both gaps are divisors.
    if (lvGoldGap < 1) return "member 'lvGoldGap': must be at least 1, found " + std::to_string(lvGoldGap);
    if (lvEnemyGap < 1) return "member 'lvEnemyGap': must be at least 1, found " + std::to_string(lvEnemyGap);
    // A step of 0 would read as prestige 0 level 30.
    if (lvEnemyBase < 1)
        return "member 'lvEnemyBase': must be at least 1, found " + std::to_string(lvEnemyBase);
    if (lvEnemyIncrs < 0)
        return "member 'lvEnemyIncrs': must not be negative, found " + std::to_string(lvEnemyIncrs);
    if (!(m_LvTimeOut > 0))
        return "member 'm_LvTimeOut': must be above 0, found " + engine::RoundTripText(m_LvTimeOut);
    return {};
}

LevelConfig LevelConfig::BuiltIn() {
    LevelConfig c;
    c.lvGoldBase = 150;
    c.lvGoldGap = 2;
    c.lvGoldIncrs = 25;
    c.killEnemyGoldFactor = 0.05f;
    c.lvEnemyBase = 10;
    c.lvEnemyGap = 6;
    c.lvEnemyIncrs = 1;
    c.m_LvTimeOut = 240.0;
    return c;
}
