#pragma once
// Music and effects made from code at start-up, so the game ships no audio files. A clip name picks a
// recipe by its words ("BGMBoss", "Fx_Hit3", "PressButton", "Win"): music tracks are seamless loops of
// a few bars (bass, arpeggio, drums) in a key and tempo of their own; effects are short tones, sweeps
// and noise bursts. Unknown names still sound: a short blip pitched from the name.
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class SoundSynth {
public:
    // Names starting with or containing "bgm" or "music" are tracks.
    static bool IsMusic(std::string_view clip);
    // Signed 16-bit stereo, interleaved, at the given rate.
    static std::vector<int16_t> Render(std::string_view clip, int sampleRate);
    // The recipe a name resolves to, for tests and the overlay.
    static const char* RecipeName(std::string_view clip);
};

} // namespace engine
