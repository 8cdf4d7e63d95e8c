/*
 * Turns event enumerators into the text the bus is keyed by, usable at compile time. The returned
 * views point at string literals, so they stay valid for the whole run.
 */
#pragma once
// Enumerations whose member names are bus event names: raise with TriggerEvent(ToString(member)).
#include <string_view>

enum class EVENTS_WEAPON : int { CANCEL_WHEN_SPAWN_NEWWAVE = 0 };
enum class GameEvents : int { DOUBLEDICE = 0, CALCULATETOTALDICEVALUE = 1, RATE_NOTRATE = 2 };
enum class BtnEvents : int { UPGRADE = 0 };
enum class UnitEvents : int { WARRIOR_ABILITY = 0 };

// The member's name; empty for a value that names no member.
constexpr std::string_view ToString(EVENTS_WEAPON e) {
    // There is no default label, so compilers that warn about incomplete switches can point out a
    // new member without a case.
    switch (e) {
    case EVENTS_WEAPON::CANCEL_WHEN_SPAWN_NEWWAVE:
        return "CANCEL_WHEN_SPAWN_NEWWAVE";
    }
    return {};
}

constexpr std::string_view ToString(GameEvents e) {
    switch (e) {
    case GameEvents::DOUBLEDICE:
        return "DOUBLEDICE";
    case GameEvents::CALCULATETOTALDICEVALUE:
        return "CALCULATETOTALDICEVALUE";
    case GameEvents::RATE_NOTRATE:
        return "RATE_NOTRATE";
    }
    // Reached by a cast such as static_cast<GameEvents>(7).
    return {};
}

constexpr std::string_view ToString(BtnEvents e) {
    switch (e) {
    case BtnEvents::UPGRADE:
        return "UPGRADE";
    }
    return {};
}

constexpr std::string_view ToString(UnitEvents e) {
    switch (e) {
    case UnitEvents::WARRIOR_ABILITY:
        return "WARRIOR_ABILITY";
    }
    return {};
}
