#pragma once
// One wave of a level: its spawn entries in spawn order.
#include <vector>

#include "levels/UnitSpawn.h"

struct Wave {
    std::vector<UnitSpawn> units;

    // Enemies over all entries (negative amounts count as none).
    int EnemyCount() const {
        int n = 0;
        for (const auto& u : units)
            n += u.m_Amount > 0 ? u.m_Amount : 0;
        return n;
    }

    bool operator==(const Wave&) const = default;

    template <class V> void Visit(V& v) { v("units", units); }
};
