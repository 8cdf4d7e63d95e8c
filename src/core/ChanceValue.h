#pragma once
// One entry of a ChanceTable: an item and its integer weight.
template <class T> struct ChanceValue {
    T id{};
    int chance = 0;

    void AddChance(int amount) { chance += amount; }
};
