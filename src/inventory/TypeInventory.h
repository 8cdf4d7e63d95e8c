#pragma once
// What a slot of the inventory list takes: a hero or a weapon of the equipment row, or anything (grid).
enum class TypeInventory { Character = 0, Weapon = 1, Slot = 2 };
