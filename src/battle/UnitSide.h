#pragma once
// Which side a unit fights for. None: pooled, or dead and out of the referee's lists.
#include <string_view>

enum class UnitSide : int { None = 0, Player = 1, Enemy = 2 };

constexpr std::string_view ToString(UnitSide s) {
    switch (s) {
    case UnitSide::None:
        return "None";
    case UnitSide::Player:
        return "Player";
    case UnitSide::Enemy:
        return "Enemy";
    }
    return {};
}
