#pragma once
// The two tabs of the inventory screen.
enum class Inventory { Slot = 0, Craft = 1 };
