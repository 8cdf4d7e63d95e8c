#pragma once
// One wave of a level: its spawn entries in spawn order.
#include <cstdint>
#include <limits>
#include <vector>

#include "levels/UnitSpawn.h"

struct Wave {
    // The most enemies one wave may hold, over all its entries; a map with more is refused by the loader
    // and by `brawlmore-sim validate` (MapJson::Parse). The battle's navigation crowd has room for 128
    // agents (GameScenes): up to 30 heroes stand on the hero stands (UnitGeneralInfor::kMaxUnitPos), 90
    // enemies make a wave, and 8 are spare for heroes cast from the weapon buttons. An enemy beyond
    // the crowd could never move, and a wave is only cleared when every enemy has died.
    static constexpr int kMaxEnemies = 90;

    std::vector<UnitSpawn> units;

    // Enemies over all entries (negative amounts count as none), exactly, without overflow.
    int64_t EnemyCount64() const {
        int64_t n = 0;
        for (const auto& u : units)
            n += u.m_Amount > 0 ? u.m_Amount : 0;
        return n;
    }
    // The same, stopping at the int's limit.
    int EnemyCount() const {
        const int64_t n = EnemyCount64();
        return n > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(n);
    }

    bool operator==(const Wave&) const = default;

    template <class V> void Visit(V& v) { v("units", units); }
};
