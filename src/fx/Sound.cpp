/*
 * Turns the sound enumerations into clip names by table lookup; the names are also the keys of the
 * recipes.
 */
#include "fx/Sound.h"

namespace {
// Entry i must name the enumerator with value i. A missing entry would compile and leave a null
// pointer.
constexpr std::array<const char*, kSoundCount> kSoundNames = {"BGMMainMenu", "BGMInGame1", "BGMInGame2",
                                                              "BGMInGame3", "BGMBoss"};
constexpr std::array<const char*, kFxCount> kFxNames = {
    "PressButton", "StartFight", "BomExplore", "KnifeFall", "SomethingFall", "Hit1",   "Hit2",
    "Hit3",        "Hit4",       "Hit5",       "Combo1",    "Combo2",        "Win",    "Fail1",
    "Kunai1",      "Merge",      "Coin",       "DiceRoll",  "WheelTick",     "LevelUp"};
} // namespace

const char* SoundName(Sound s) {
    // The unsigned cast makes a negative value huge, so one comparison rejects both ends.
    const auto i = static_cast<size_t>(s);
    return i < kSoundNames.size() ? kSoundNames[i] : "";
}

const char* FxName(Fx fx) {
    const auto i = static_cast<size_t>(fx);
    return i < kFxNames.size() ? kFxNames[i] : "";
}
