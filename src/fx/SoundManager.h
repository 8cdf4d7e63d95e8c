#pragma once
// The game's music and sound effects through the engine's two audio sources: one looping track at a
// time on the music source, with fades in steps of 0.1, and overlapping one-shots on the effect
// source. Music and effects each have a switch, remembered across restarts ("isSound", "isFx").
// Found on first use and never created: without one in the scene every call below is silent.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/time/Routine.h"
#include "fx/Sound.h"

namespace engine {
class AudioSystem;
}

class SoundManager : public engine::Component {
public:
    static SoundManager* instance();

    bool isSound = true;
    bool isFx = true;
    // Clip names in the enumeration order; an empty effect slot plays nothing.
    std::vector<std::string> clipSound;
    std::vector<std::string> clipFx;

    // Starts a track at once and raises the music volume to full over the fade time.
    void PlaySound(Sound track, float fadeTime);
    // Lowers the music volume towards the target over the fade time.
    void ReduceVol(float volume, float fadeTime);
    void PlayFx(Fx fx);
    // The settings switches.
    void ButtonChangeSound();
    void ButtonChangeFx();
    void StopImmediately();
    void UpdateUISound();
    void UpdateUIFx();

    // The battle's track: one drawn among BGMInGame1 ... BGMBoss, the boss track on a boss level.
    void PlayBattleMusic(bool bossLevel);

    engine::AudioSystem& Source() const;

    void OnCreate() override;
    void OnStart() override;

    static constexpr float kBattleFadeIn = 1.5f;
    static constexpr float kMenuFadeIn = 1.5f;
    static constexpr float kFightFadeOut = 1.0f;

private:
    engine::Routine FadeIn(float fadeTime);
    engine::Routine FadeOut(float volume, float fadeTime);
};

// The calls every other part of the game makes; silent without a sound manager.
namespace sound {
// The press sound that starts every button and popup operation.
void PressButton();
void Play(Fx fx);
void Music(Sound track, float fadeTime);
} // namespace sound
