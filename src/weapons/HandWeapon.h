#pragma once
// A hammer, sword or gun lying on the field: it calls nearby heroes to come and pick it up.
#include "weapons/RangeWeapon.h"

class HandWeapon : public RangeWeapon {
public:
    // Up to this many candidates are all called; beyond it, only the nearest few.
    static constexpr int kCallAll = 4;
    static constexpr int kCallNearest = 3;

    void ClassifyWeaponBehaviour() override;
    float GetTotalDamage() override;
    void MessToNearestUnit();
};
