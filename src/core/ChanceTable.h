#pragma once
// An integer-weighted random table: each entry is drawn with probability weight / total. Entries keep
// the order in which each distinct item was first added, which fixes what a given draw returns.
#include <vector>

#include "core/ChanceValue.h"
#include "engine/platform/Random.h"

template <class T> class ChanceTable {
public:
    const std::vector<ChanceValue<T>>& Table() const { return table; }
    int Total() const { return total; }

    // Weights of 0 or less are ignored; an item already present gets the weight added.
    void AddItem(const T& id, int chance) {
        if (chance <= 0) return;
        bool found = false;
        for (auto& entry : table) {
            if (entry.id == id) {
                entry.AddChance(chance);
                found = true;
            }
        }
        if (!found) table.push_back(ChanceValue<T>{id, chance});
        RecomputeTotal();
    }

    // The item whose share of [0, total) holds `no`; the default for anything outside it.
    T GetItem(int no) const {
        int sum = 0;
        for (const auto& entry : table) {
            sum += entry.chance;
            if (no < sum) return entry.id;
        }
        return T{};
    }

    // One int draw from the game's random source, even from an empty table, so the draws that
    // follow do not depend on whether a table happened to be empty.
    T GetRandomItem() const {
        int r = engine::Random::Global().Range(0, total);
        return GetItem(r);
    }

    void ClearTable() {
        table.clear();
        total = 0;
    }

    void CopyTable(const ChanceTable& otherTbl) {
        if (&otherTbl == this) return;
        ClearTable();
        for (const auto& entry : otherTbl.table)
            AddItem(entry.id, entry.chance);
    }

    int GetValue(const T& id) const {
        int sum = 0;
        for (const auto& entry : table) {
            if (entry.id == id) sum += entry.chance;
        }
        return sum;
    }

    // Of an empty table: 0 rather than a division by zero.
    float GetPercentage(const T& id) const {
        if (total <= 0) return 0.0f;
        return static_cast<float>(GetValue(id)) * 100.0f / static_cast<float>(total);
    }

private:
    void RecomputeTotal() {
        total = 0;
        for (const auto& entry : table)
            total += entry.chance;
    }

    std::vector<ChanceValue<T>> table;
    int total = 0;
};
