#pragma once
// The kind of a cast item; chain ids 0 ... 3 of the inventory equal their WeaponType value.
enum class WeaponType { Smash = 0, Bomb = 1, Slash = 2, Shoot = 3, Character = 4 };
