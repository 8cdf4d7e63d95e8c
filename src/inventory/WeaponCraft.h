#pragma once
// One side of a pending merge: the item and the slot it came from or was dropped on.
struct WeaponCraft {
    int id = -1;
    int level = 0;
    int indexInvent = -1;

    WeaponCraft() = default;
    WeaponCraft(int id_, int level_, int indexInvent_) : id(id_), level(level_), indexInvent(indexInvent_) {}
};
