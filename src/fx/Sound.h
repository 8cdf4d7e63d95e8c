#pragma once
// The music tracks and the sound effects, each the index into its clip list. Effects after Kunai1
// are the game's own additions for actions that would otherwise be silent.
#include <array>
#include <string>

enum class Sound { BGMMainMenu = 0, BGMInGame1 = 1, BGMInGame2 = 2, BGMInGame3 = 3, BGMBoss = 4 };
inline constexpr int kSoundCount = 5;

enum class Fx {
    PressButton = 0,
    StartFight = 1,
    BomExplore = 2,
    KnifeFall = 3,
    SomethingFall = 4,
    Hit1 = 5,
    Hit2 = 6,
    Hit3 = 7,
    Hit4 = 8,
    Hit5 = 9,
    Combo1 = 10,
    Combo2 = 11,
    Win = 12,
    Fail1 = 13,
    Kunai1 = 14,
    Merge = 15,
    Coin = 16,
    DiceRoll = 17,
    WheelTick = 18,
    LevelUp = 19,
};
inline constexpr int kFxCount = 20;

// The member name, which is also the clip's name ("BGMBoss", "Hit3").
const char* SoundName(Sound s);
const char* FxName(Fx fx);
