#pragma once
// The game's music and effects, made from code so that it ships no audio files. Tracks are seamless
// loops of eight bars (melody, bass, chords and drums) in a key, tempo and mood of their own; effects
// are shaped for their action. Everything is deterministic: the same name gives the same samples.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/ClipBank.h"

class SoundRecipes {
public:
    static constexpr int kSampleRate = 44100;

    // Every clip with a recipe: the tracks first, the main menu's leading.
    static const std::vector<std::string>& Names();
    static bool IsTrack(std::string_view name);
    // Mono samples in [-1, 1]; empty for a name without a recipe.
    static std::vector<float> RenderMono(std::string_view name, int sampleRate = kSampleRate);
    static engine::PcmClip Render(std::string_view name, int sampleRate = kSampleRate);
    // Announces every clip to the bank and makes them on its worker, the main-menu track first.
    static void MakeInBackground(engine::ClipBank& bank);
    // Writes NAME.wav for every clip into the folder; false with the reason.
    static bool WriteWavs(const std::string& folder, std::string& error);
};
