#pragma once
// What a unit reads from a hand weapon lying on the field when it runs to it and picks it up.
#include "engine/core/Math.h"

struct FieldHandWeapon {
    engine::Vec3 position{0.0f};
    int idThrow = 0;       // inventory item id of the weapon
    int levelThrow = 0;    // its level, 0-based
    int level = 0;         // the template's level: selects the model in the hand
    int weaponType = 0;    // WeaponType: Smash 0, Bomb 1, Slash 2, Shoot 3, Character 4
    float totalDamage = 0; // the weapon's GetTotalDamage(): a fraction of the holder's damage
};
