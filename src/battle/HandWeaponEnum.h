#pragma once
// What a unit holds in its hand. Bomb stands for "nothing": a bomb is never held.
enum class HandWeaponEnum : int {
    Bomb = 0,
    Shoot = 1,
    Slash = 2,
    Smash = 3,
};
