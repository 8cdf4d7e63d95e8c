/*
 * Turns a level number into win gold and enemy strength by adding a fixed increment for each full
 * gap of levels passed. GetEnemyStep yields one running number, which GetEnemyPresLv and
 * GetEnemyLevel split into a prestige and a level within it. Validate returns text for the first
 * member out of range, or an empty string when all its checks pass.
 */
#include "game/LevelConfig.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/Saturating.h"
#include "engine/platform/NumberText.h"

namespace {

constexpr int kLevelsPerPrestige = 30;

std::string AtMost(const char* member, int limit, int found) {
    return std::string("member '") + member + "': must be at most " + std::to_string(limit) + ", found " +
           std::to_string(found);
}

// A zero gap would divide by zero; the loader refuses one, this keeps a bad runtime edit harmless.
int64_t Steps(int curMapLevel, int gap) {
    // With a gap of 6, levels 1 to 6 give 0 and level 7 gives 1.
    return gap > 0 ? (static_cast<int64_t>(curMapLevel) - 1) / gap : 0;
}

} // namespace

int LevelConfig::GetGoldLevel(int curMapLevel) const {
    // With the built-in values, level 5 has passed 2 gaps: 150 + 25 * 2 = 200 gold.
    return ClampToInt(static_cast<int64_t>(lvGoldBase) +
                      static_cast<int64_t>(lvGoldIncrs) * Steps(curMapLevel, lvGoldGap));
}

int LevelConfig::GetEnemyStep(int curMapLevel) const {
    // With the built-in values, level 13 gives 12 + 1 * 2 = 14.
    return ClampToInt(static_cast<int64_t>(lvEnemyBase) +
                          static_cast<int64_t>(lvEnemyIncrs) * Steps(curMapLevel, lvEnemyGap),
                      std::numeric_limits<int>::min(), kMaxEnemyStep);
}

int LevelConfig::GetEnemyPresLv(int curMapLevel) const {
    int s = GetEnemyStep(curMapLevel);
    // Steps 1 to 30 are prestige 1, and step 31 opens prestige 2.
    return s / kLevelsPerPrestige + (s % kLevelsPerPrestige != 0 ? 1 : 0);
}

int LevelConfig::GetEnemyLevel(int curMapLevel) const {
    int r = GetEnemyStep(curMapLevel) % kLevelsPerPrestige;
    // Step 30 stays level 30 of prestige 1 and step 31 is level 1 of prestige 2, in line with the
    // rounding up in GetEnemyPresLv.
    return r == 0 ? kLevelsPerPrestige : r;
}

// Changes only the increment and the gap; lvEnemyBase stays. Level 20 still gets a gap of 6, level
// 21 gets 5.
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
    if (lvEnemyBase > kMaxEnemyStep) return AtMost("lvEnemyBase", kMaxEnemyStep, lvEnemyBase);
    if (lvEnemyIncrs < 0)
        return "member 'lvEnemyIncrs': must not be negative, found " + std::to_string(lvEnemyIncrs);
    if (lvEnemyIncrs > kMaxEnemyStep) return AtMost("lvEnemyIncrs", kMaxEnemyStep, lvEnemyIncrs);
    // Winning a level pays this gold; a negative amount would take gold the rules never give.
    if (lvGoldBase < 0)
        return "member 'lvGoldBase': must not be negative, found " + std::to_string(lvGoldBase);
    if (lvGoldBase > kMaxGold) return AtMost("lvGoldBase", kMaxGold, lvGoldBase);
    if (lvGoldIncrs < 0)
        return "member 'lvGoldIncrs': must not be negative, found " + std::to_string(lvGoldIncrs);
    if (lvGoldIncrs > kMaxGold) return AtMost("lvGoldIncrs", kMaxGold, lvGoldIncrs);
    // NaN would slip past the comparison with 0, so finiteness is tested as well.
    if (!std::isfinite(killEnemyGoldFactor) || killEnemyGoldFactor < 0)
        return "member 'killEnemyGoldFactor': must be a number of 0 or more, found " +
               engine::GeneralText(killEnemyGoldFactor);
    // Written as negated comparisons so that NaN, which fails every comparison, is rejected too.
    if (!(m_LvTimeOut > 0) || !(m_LvTimeOut <= kMaxLvTimeOut))
        return "member 'm_LvTimeOut': must be above 0 and at most " + engine::RoundTripText(kMaxLvTimeOut) +
               " seconds, found " + engine::RoundTripText(m_LvTimeOut);
    return {};
}

LevelConfig LevelConfig::BuiltIn() {
    LevelConfig c;
    c.lvGoldBase = 150;
    c.lvGoldGap = 2;
    c.lvGoldIncrs = 25;
    c.killEnemyGoldFactor = 0.05f;
    c.lvEnemyBase = 12;
    c.lvEnemyGap = 6;
    c.lvEnemyIncrs = 1;
    c.m_LvTimeOut = 240.0;
    return c;
}
