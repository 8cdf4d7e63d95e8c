/*
 * Checks the game tuning and supplies a built-in set of values. Validate stops at the first bad
 * member and returns a message naming it, or an empty string when all its checks pass. BuiltIn
 * fills a fresh config that no other code shares.
 */
#include "game/GameConfig.h"

#include "engine/platform/NumberText.h"
#include "game/UnitConfig.h"

namespace {

std::string Member(const std::string& name, const std::string& what) {
    return "member '" + name + "': " + what;
}

std::string Number(float v) {
    return engine::GeneralText(v);
}

} // namespace

std::string GameConfig::Validate() const {
    if (m_StartingGold < 0)
        return Member("m_StartingGold", "must not be negative, found " + std::to_string(m_StartingGold));
    // Written as a negated comparison so that NaN, which fails every comparison, is rejected as
    // well.
    if (!(manaSpdDefault > 0))
        return Member("manaSpdDefault", "must be above 0, found " + Number(manaSpdDefault));
    if (!(manaSpdX2 > 0)) return Member("manaSpdX2", "must be above 0, found " + Number(manaSpdX2));
    for (size_t i = 0; i < inventSlotGap.size(); ++i) {
        if (inventSlotGap[i] < 0) {
            return Member("inventSlotGap[" + std::to_string(i) + "]",
                          "must not be negative, found " + std::to_string(inventSlotGap[i]));
        }
    }
    // Enemies read their row by class value without a fallback.
    if (m_EnemyStrenghtFactor.size() != UnitConfig::kClassCount) {
        return Member("m_EnemyStrenghtFactor", "expected " + std::to_string(UnitConfig::kClassCount) +
                                                   " rows (one per hero class), found " +
                                                   std::to_string(m_EnemyStrenghtFactor.size()));
    }
    for (size_t i = 0; i < m_EnemyStrenghtFactor.size(); ++i) {
        const auto& row = m_EnemyStrenghtFactor[i];
        std::string at = "m_EnemyStrenghtFactor[" + std::to_string(i) + "].";
        // The factors are divisors.
        if (!(row.m_DmgFactor > 0))
            return Member(at + "m_DmgFactor", "must be above 0, found " + Number(row.m_DmgFactor));
        if (!(row.m_HpFactor > 0))
            return Member(at + "m_HpFactor", "must be above 0, found " + Number(row.m_HpFactor));
    }
    return {};
}

GameConfig GameConfig::BuiltIn() {
    GameConfig c;
    c.m_StartingGold = 300;
    c.isStart = 0;
    c.interAds = 1;
    c.level = 1;
    c.manaSpdDefault = 4.0f;
    c.addedManaDefault = 1;
    c.manaSpdX2 = 8.0f;
    c.addedManaX2 = 2;
    // With 28 slots unlocked the index is 0 and the price 1000; with 53 it is (53 - 28) / 5 = 5,
    // the last entry, 40000.
    c.inventSlotGap = {1000, 2500, 5000, 10000, 20000, 40000};
    const float dmg[UnitConfig::kClassCount] = {3.0f, 3.0f, 3.0f, 3.5f, 2.5f, 3.0f, 3.5f, 3.0f};
    // As divisors, factors below 1 strengthen: 70 health / 0.7 gives 100, while class 0 turns 100
    // into 100 / 1.25 = 80.
    for (int i = 0; i < UnitConfig::kClassCount; ++i)
        c.m_EnemyStrenghtFactor.push_back({i, dmg[i], i == 0 ? 1.25f : 0.7f});
    return c;
}
