/*
 * Turns a clip name into PCM with no stored audio. Render classifies the name, hashes it for a
 * seed, and has RenderMusic or RenderEffect lay voices into a Mix buffer, which ToStereo then
 * limits and copies to two channels. Voices are placed by start time in seconds and add to what is
 * already there, so overlapping ones sum. The noise generator is seeded from the name, so a given
 * name and rate yield the same samples each time.
 */
#include "engine/render/SoundSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace engine {

namespace {

constexpr float kTau = 6.28318530718f;

enum class Recipe {
    MenuMusic,
    GameMusic1,
    GameMusic2,
    GameMusic3,
    BossMusic,
    AnyMusic,
    Press,
    StartFight,
    Explosion,
    KnifeFall,
    SomethingFall,
    Hit,
    Combo,
    Win,
    Fail,
    Kunai,
    Coin,
    Blip
};

// Keeps only letters and digits, in lower case, so separators and case don't affect matching:
// "Fx_Hit3" becomes "fxhit3".
std::string Lower(std::string_view s) {
    std::string out;
    for (char c : s)
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool Has(const std::string& s, std::string_view w) {
    return s.find(w) != std::string::npos;
}

// Scans from the end and takes a single digit: "hit12" gives 2, and a name without digits gives 0.
int LastDigit(const std::string& s) {
    for (auto it = s.rbegin(); it != s.rend(); ++it)
        if (std::isdigit(static_cast<unsigned char>(*it))) return *it - '0';
    return 0;
}

// The first matching test wins, so the order is part of the rules. Music words are tried before
// all others, boss before game, and knife before fall, so that "KnifeFall" doesn't end up as the
// generic fall. Has also matches inside words, so a new short word placed early can capture names
// meant for a later recipe.
Recipe Classify(std::string_view clip) {
    std::string s = Lower(clip);
    if (Has(s, "bgm") || Has(s, "music")) {
        if (Has(s, "boss")) return Recipe::BossMusic;
        if (Has(s, "menu") || Has(s, "main") || Has(s, "home")) return Recipe::MenuMusic;
        if (Has(s, "game") || Has(s, "battle")) {
            int n = LastDigit(s);
            // No digit, or any digit but 2 and 3, selects the first battle track.
            return n == 2 ? Recipe::GameMusic2 : n == 3 ? Recipe::GameMusic3 : Recipe::GameMusic1;
        }
        return Recipe::AnyMusic;
    }
    if (Has(s, "press") || Has(s, "button") || Has(s, "click") || Has(s, "tap")) return Recipe::Press;
    if (Has(s, "startfight") || Has(s, "fight") || Has(s, "start")) return Recipe::StartFight;
    if (Has(s, "bom") || Has(s, "explo") || Has(s, "boom")) return Recipe::Explosion;
    if (Has(s, "knife")) return Recipe::KnifeFall;
    if (Has(s, "fall") || Has(s, "drop")) return Recipe::SomethingFall;
    if (Has(s, "hit") || Has(s, "punch") || Has(s, "damage")) return Recipe::Hit;
    if (Has(s, "combo")) return Recipe::Combo;
    if (Has(s, "win") || Has(s, "victory")) return Recipe::Win;
    if (Has(s, "fail") || Has(s, "lose") || Has(s, "defeat")) return Recipe::Fail;
    if (Has(s, "kunai") || Has(s, "throw") || Has(s, "swish")) return Recipe::Kunai;
    if (Has(s, "coin") || Has(s, "gold") || Has(s, "money")) return Recipe::Coin;
    return Recipe::Blip;
}

// FNV-1a over the raw name, case included, so "hit1" and "Hit1" share a recipe but not their
// noise.
uint32_t Hash(std::string_view s) {
    uint32_t h = 2166136261u;
    for (char c : s)
        h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

// Equal temperament around A4 at 440 Hz: 12 gives 880, and -9 gives about 261.6.
float Note(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

enum class Wave { Sine, Square, Triangle, Saw };

// A mono buffer with the voices the recipes mix.
class Mix {
public:
    // The buffer holds at least one sample, starts silent and never grows.
    Mix(int rate, float seconds, uint32_t seed)
        : rate_(rate), buf_(static_cast<size_t>(std::max(1.0f, seconds * static_cast<float>(rate))), 0.0f),
          seed_(seed | 1u) {}

    float Seconds() const { return static_cast<float>(buf_.size()) / static_cast<float>(rate_); }

    // Adds a tone that glides from f0 to f1 by a constant ratio, so both must be above zero: 900
    // to 1400 passes about 1122 Hz halfway. Attack and release are multiplied, which keeps a tone
    // shorter than the two together free of jumps. Samples past the buffer's end are dropped.
    void Tone(float start, float dur, float f0, float f1, Wave w, float amp, float attack = 0.005f,
              float release = 0.05f) {
        size_t a = Index(start), n = Index(dur);
        float phase = 0;
        for (size_t i = 0; i < n && a + i < buf_.size(); ++i) {
            float t = static_cast<float>(i) / static_cast<float>(rate_);
            float k = dur > 0 ? t / dur : 0;
            float f = f0 * std::pow(f1 / f0, k);
            // Phase is summed step by step and wrapped to 0..1, since computing it as f * t would
            // be wrong while f changes.
            phase += f / static_cast<float>(rate_);
            phase -= std::floor(phase);
            float env = std::min(1.0f, t / std::max(attack, 1e-4f)) *
                        std::min(1.0f, (dur - t) / std::max(release, 1e-4f));
            buf_[a + i] += amp * env * Shape(w, phase);
        }
    }

    // Exponentially decaying tone: plucks and bells.
    void Pluck(float start, float dur, float f, Wave w, float amp, float decay) {
        size_t a = Index(start), n = Index(dur);
        float phase = 0;
        for (size_t i = 0; i < n && a + i < buf_.size(); ++i) {
            float t = static_cast<float>(i) / static_cast<float>(rate_);
            phase += f / static_cast<float>(rate_);
            phase -= std::floor(phase);
            // The 3 ms rise and 10 ms fall stop clicks at the ends, while decay sets how long the
            // note is heard: at 6, the level is near 0.55 after 0.1 s.
            float env = std::exp(-t * decay) * std::min(1.0f, t / 0.003f) * std::min(1.0f, (dur - t) / 0.01f);
            buf_[a + i] += amp * env * Shape(w, phase);
        }
    }

    // Noise through a one-pole low-pass whose cutoff falls from `bright` towards `dark`.
    void Noise(float start, float dur, float amp, float decay, float bright, float dark) {
        size_t a = Index(start), n = Index(dur);
        float y = 0;
        for (size_t i = 0; i < n && a + i < buf_.size(); ++i) {
            float t = static_cast<float>(i) / static_cast<float>(rate_);
            float cutoff = dark + (bright - dark) * std::exp(-t * 6.0f);
            // Converts a cutoff in hertz to a filter step between 0 and 1, so the sound keeps its
            // colour at other sample rates: 16000 Hz at 44100 gives about 0.9.
            float alpha = 1.0f - std::exp(-kTau * cutoff / static_cast<float>(rate_));
            // y carries over between samples: a large alpha follows the noise closely and sounds
            // bright, a small one smooths it.
            y += alpha * (Random() - y);
            float env = std::exp(-t * decay) * std::min(1.0f, (dur - t) / 0.01f);
            buf_[a + i] += amp * env * y;
        }
    }

    void Kick(float start, float amp) { Tone(start, 0.18f, 150.0f, 45.0f, Wave::Sine, amp, 0.002f, 0.1f); }
    // A noise burst for the rattle over a short falling triangle for the body.
    void Snare(float start, float amp) {
        Noise(start, 0.16f, amp, 18.0f, 9000.0f, 2500.0f);
        Tone(start, 0.08f, 220.0f, 160.0f, Wave::Triangle, amp * 0.4f, 0.002f, 0.05f);
    }
    void Hat(float start, float amp) { Noise(start, 0.05f, amp, 60.0f, 16000.0f, 9000.0f); }

    const std::vector<float>& Samples() const { return buf_; }

private:
    size_t Index(float seconds) const {
        // Negative times become 0, because a negative float can't be converted to size_t.
        return static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(rate_));
    }
    // p is a phase in 0..1. Square and saw peak at 0.6 rather than 1, so the same amp gives them a
    // lower peak than sine or triangle.
    static float Shape(Wave w, float p) {
        switch (w) {
        case Wave::Sine:
            return std::sin(kTau * p);
        case Wave::Square:
            return p < 0.5f ? 0.6f : -0.6f;
        case Wave::Triangle:
            return 4.0f * std::fabs(p - 0.5f) - 1.0f;
        case Wave::Saw:
            return (2.0f * p - 1.0f) * 0.6f;
        }
        return 0;
    }
    // A linear congruential step that wraps at 32 bits. The top 24 bits are used because the low
    // bits of such a generator repeat quickly; dividing by 2^23 and taking 1 away gives -1 up to
    // just under 1.
    float Random() {
        seed_ = seed_ * 1664525u + 1013904223u;
        return static_cast<float>(seed_ >> 8) / 8388608.0f - 1.0f;
    }

    int rate_;
    std::vector<float> buf_;
    uint32_t seed_;
};

// The settings of one four-bar loop. With 0-based degrees, chords {0, 4, 5, 3} are I, V, vi, IV in
// a major key.
struct Track {
    float bpm;
    int root; // semitones from A4 of the key's root
    bool minor;
    int chords[4]; // scale degrees (0-based) of the four bars
    Wave lead;
    bool drums;
    float energy; // 0..1
};

// Builds four bars of 4/4: at 100 bpm a beat lasts 0.6 s and the loop 9.6 s. With the tempos used
// here each voice ends within its bar, so nothing has to be carried from the end of the loop to
// its start.
std::vector<float> RenderMusic(const Track& tr, int rate, uint32_t seed) {
    const float beat = 60.0f / tr.bpm;
    const int bars = 4;
    const float length = beat * 4.0f * bars;
    Mix m(rate, length, seed);
    static const int kMajor[] = {0, 2, 4, 5, 7, 9, 11};
    static const int kMinor[] = {0, 2, 3, 5, 7, 8, 10};
    const int* scale = tr.minor ? kMinor : kMajor;
    // Turns a scale degree into semitones, adding an octave once it passes the seventh step. In
    // minor, chord 6 stacks degrees 6, 8 and 10, which gives 10, 14 and 17.
    auto degree = [&](int d) { return scale[((d % 7) + 7) % 7] + 12 * (d < 0 ? -1 : d / 7); };
    for (int bar = 0; bar < bars; ++bar) {
        const float t0 = static_cast<float>(bar) * 4.0f * beat;
        const int chord = tr.chords[bar];
        const int triad[3] = {degree(chord), degree(chord + 2), degree(chord + 4)};
        // Bass on eighths.
        for (int e = 0; e < 8; ++e) {
            // Two octaves under the chord root, with the fourth and eighth notes of the bar a
            // fifth higher.
            int n = tr.root - 24 + triad[0] + ((e % 4 == 3) ? 7 : 0);
            m.Pluck(t0 + static_cast<float>(e) * beat * 0.5f, beat * 0.48f, Note(n), Wave::Triangle, 0.22f,
                    6.0f);
        }
        // Arpeggio on sixteenths (eighths when calm).
        int steps = tr.energy > 0.5f ? 16 : 8;
        float step = beat * 4.0f / static_cast<float>(steps);
        static const int pattern[] = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int i = 0; i < steps; ++i) {
            // The second eight steps play an octave up; a calm bar has only eight steps and never
            // gets there.
            int n = tr.root + triad[pattern[i % 8]] + ((i / 8) % 2 ? 12 : 0);
            m.Pluck(t0 + static_cast<float>(i) * step, step * 0.95f, Note(n), tr.lead,
                    0.09f + 0.03f * tr.energy, 9.0f);
        }
        // A held pad of the chord.
        for (int k = 0; k < 3; ++k)
            m.Tone(t0, beat * 4.0f, Note(tr.root - 12 + triad[k]), Note(tr.root - 12 + triad[k]), Wave::Sine,
                   0.05f, 0.2f, 0.3f);
        if (tr.drums) {
            for (int b = 0; b < 4; ++b) {
                float tb = t0 + static_cast<float>(b) * beat;
                m.Kick(tb, 0.5f);
                if (b % 2 == 1) m.Snare(tb, 0.25f + 0.1f * tr.energy);
                m.Hat(tb + beat * 0.5f, 0.08f);
                // Strictly above 0.7, so of the tracks set up in Render only the boss one gets
                // these extra hats.
                if (tr.energy > 0.7f) m.Hat(tb + beat * 0.25f, 0.05f);
            }
        } else {
            m.Hat(t0 + beat * 2.0f, 0.04f);
        }
    }
    return m.Samples();
}

// Each case sizes its own buffer, and Mix cuts a voice that runs past it, so lengthening a voice
// may mean lengthening the buffer too.
std::vector<float> RenderEffect(Recipe r, std::string_view clip, int rate) {
    const uint32_t seed = Hash(clip);
    switch (r) {
    case Recipe::Press: {
        Mix m(rate, 0.09f, seed);
        m.Tone(0, 0.07f, 900.0f, 1400.0f, Wave::Sine, 0.5f, 0.002f, 0.04f);
        return m.Samples();
    }
    case Recipe::StartFight: {
        Mix m(rate, 0.9f, seed);
        // C, E, G and the next C, 0.09 s apart; the kick and noise land at 0.36, where a fifth
        // note would fall.
        const int notes[] = {-9, -5, -2, 3};
        for (int i = 0; i < 4; ++i)
            m.Pluck(0.09f * static_cast<float>(i), 0.5f, Note(notes[i]), Wave::Square, 0.25f, 5.0f);
        m.Kick(0.36f, 0.6f);
        m.Noise(0.36f, 0.5f, 0.3f, 6.0f, 8000.0f, 1500.0f);
        return m.Samples();
    }
    case Recipe::Explosion: {
        Mix m(rate, 1.0f, seed);
        m.Noise(0, 1.0f, 0.9f, 4.0f, 5000.0f, 300.0f);
        m.Tone(0, 0.5f, 90.0f, 35.0f, Wave::Sine, 0.7f, 0.002f, 0.3f);
        return m.Samples();
    }
    case Recipe::KnifeFall: {
        Mix m(rate, 0.45f, seed);
        m.Noise(0, 0.25f, 0.4f, 8.0f, 12000.0f, 3000.0f);
        // Two sines at a ratio of about 1.48, which is not harmonic, ring like metal as the noise
        // dies away.
        m.Pluck(0.22f, 0.22f, 2400.0f, Wave::Sine, 0.25f, 18.0f);
        m.Pluck(0.22f, 0.22f, 3550.0f, Wave::Sine, 0.12f, 22.0f);
        return m.Samples();
    }
    case Recipe::SomethingFall: {
        Mix m(rate, 0.45f, seed);
        m.Tone(0, 0.3f, 700.0f, 160.0f, Wave::Triangle, 0.35f, 0.005f, 0.05f);
        m.Kick(0.28f, 0.5f);
        return m.Samples();
    }
    case Recipe::Hit: {
        // Each numbered hit a little different.
        float k = 1.0f + 0.08f * static_cast<float>(LastDigit(Lower(clip)) % 5);
        Mix m(rate, 0.16f, seed);
        m.Noise(0, 0.14f, 0.7f, 25.0f, 7000.0f * k, 1200.0f);
        m.Tone(0, 0.12f, 180.0f * k, 70.0f, Wave::Sine, 0.6f, 0.001f, 0.06f);
        return m.Samples();
    }
    case Recipe::Combo: {
        Mix m(rate, 0.3f, seed);
        m.Pluck(0, 0.15f, Note(3), Wave::Square, 0.22f, 12.0f);
        m.Pluck(0.1f, 0.2f, Note(10), Wave::Square, 0.22f, 10.0f);
        return m.Samples();
    }
    case Recipe::Win: {
        Mix m(rate, 1.6f, seed);
        const int notes[] = {-9, -5, -2, 3, -2, 3};
        // Onsets pair with notes by index. The sixth note lasts 0.85 s and ends at 1.57, inside
        // the 1.6 s buffer.
        const float at[] = {0.0f, 0.12f, 0.24f, 0.36f, 0.6f, 0.72f};
        for (int i = 0; i < 6; ++i) {
            float dur = i == 5 ? 0.85f : 0.3f;
            m.Pluck(at[i], dur, Note(notes[i]), Wave::Square, 0.2f, i == 5 ? 2.5f : 6.0f);
            m.Pluck(at[i], dur, Note(notes[i] + 12), Wave::Sine, 0.1f, i == 5 ? 2.5f : 6.0f);
        }
        return m.Samples();
    }
    case Recipe::Fail: {
        Mix m(rate, 1.3f, seed);
        const int notes[] = {-2, -4, -6, -9};
        // Three short falling steps, then a longer last note that sags by a semitone.
        for (int i = 0; i < 4; ++i)
            m.Tone(0.25f * static_cast<float>(i), i == 3 ? 0.55f : 0.24f, Note(notes[i]),
                   Note(notes[i] - (i == 3 ? 1 : 0)), Wave::Saw, 0.22f, 0.01f, 0.08f);
        return m.Samples();
    }
    case Recipe::Kunai: {
        Mix m(rate, 0.3f, seed);
        m.Noise(0, 0.22f, 0.45f, 10.0f, 14000.0f, 4000.0f);
        m.Tone(0, 0.2f, 1800.0f, 900.0f, Wave::Sine, 0.12f, 0.01f, 0.1f);
        return m.Samples();
    }
    case Recipe::Coin: {
        Mix m(rate, 0.35f, seed);
        m.Pluck(0, 0.1f, Note(14), Wave::Square, 0.18f, 20.0f);
        // A fourth higher, and started before the first note has ended so the two run together.
        m.Pluck(0.08f, 0.27f, Note(19), Wave::Square, 0.18f, 10.0f);
        return m.Samples();
    }
    default: {
        Mix m(rate, 0.14f, seed);
        // Unrecognised names take a pitch from 500 to 1199 Hz out of the hash, so they can differ
        // by ear yet stay the same from run to run.
        float f = 500.0f + static_cast<float>(seed % 700u);
        m.Tone(0, 0.12f, f, f * 1.3f, Wave::Triangle, 0.35f, 0.003f, 0.06f);
        return m.Samples();
    }
    }
}

std::vector<int16_t> ToStereo(const std::vector<float>& mono) {
    std::vector<int16_t> out(mono.size() * 2);
    for (size_t i = 0; i < mono.size(); ++i) {
        // Soft clip keeps loud mixes free of harsh edges.
        float v = std::tanh(mono[i] * 1.1f);
        // 30000 stays under the 16-bit limit of 32767 whatever the input, since tanh never exceeds
        // 1; a mixed sample of 1.0 comes out near 24015.
        int16_t s = static_cast<int16_t>(std::lround(v * 30000.0f));
        out[2 * i] = s;
        out[2 * i + 1] = s;
    }
    return out;
}

} // namespace

// Repeats the music test at the top of Classify; the two must change together, or they would
// disagree on what a track is.
bool SoundSynth::IsMusic(std::string_view clip) {
    std::string s = Lower(clip);
    return Has(s, "bgm") || Has(s, "music");
}

const char* SoundSynth::RecipeName(std::string_view clip) {
    switch (Classify(clip)) {
    case Recipe::MenuMusic:
        return "menu music";
    case Recipe::GameMusic1:
        return "battle music 1";
    case Recipe::GameMusic2:
        return "battle music 2";
    case Recipe::GameMusic3:
        return "battle music 3";
    case Recipe::BossMusic:
        return "boss music";
    case Recipe::AnyMusic:
        return "music";
    case Recipe::Press:
        return "press";
    case Recipe::StartFight:
        return "start fight";
    case Recipe::Explosion:
        return "explosion";
    case Recipe::KnifeFall:
        return "knife fall";
    case Recipe::SomethingFall:
        return "fall";
    case Recipe::Hit:
        return "hit";
    case Recipe::Combo:
        return "combo";
    case Recipe::Win:
        return "win";
    case Recipe::Fail:
        return "fail";
    case Recipe::Kunai:
        return "kunai";
    case Recipe::Coin:
        return "coin";
    case Recipe::Blip:
        return "blip";
    }
    return "blip";
}

std::vector<int16_t> SoundSynth::Render(std::string_view clip, int sampleRate) {
    // A zero or negative rate would break the divisions and the buffer size in Mix, so it is
    // raised to 8000.
    sampleRate = std::clamp(sampleRate, 8000, 192000);
    const uint32_t seed = Hash(clip);
    Recipe r = Classify(clip);
    switch (r) {
    case Recipe::MenuMusic:
        return ToStereo(
            RenderMusic({100, -9, false, {0, 4, 5, 3}, Wave::Triangle, false, 0.3f}, sampleRate, seed));
    case Recipe::GameMusic1:
        return ToStereo(
            RenderMusic({124, 0, true, {0, 5, 2, 6}, Wave::Square, true, 0.6f}, sampleRate, seed));
    case Recipe::GameMusic2:
        return ToStereo(RenderMusic({128, -7, true, {0, 3, 4, 0}, Wave::Saw, true, 0.65f}, sampleRate, seed));
    case Recipe::GameMusic3:
        return ToStereo(
            RenderMusic({132, -5, false, {0, 3, 4, 3}, Wave::Square, true, 0.7f}, sampleRate, seed));
    case Recipe::BossMusic:
        return ToStereo(RenderMusic({144, -8, true, {0, 0, 5, 4}, Wave::Saw, true, 0.95f}, sampleRate, seed));
    case Recipe::AnyMusic:
        // The root, from -12 to -1, and the choice of minor both come from the hash, so a name
        // keeps its key: a seed of 25 gives root -11 in minor.
        return ToStereo(RenderMusic({116,
                                     static_cast<int>(seed % 12) - 12,
                                     (seed & 1) != 0,
                                     {0, 3, 4, 0},
                                     Wave::Triangle,
                                     true,
                                     0.5f},
                                    sampleRate, seed));
    default:
        return ToStereo(RenderEffect(r, clip, sampleRate));
    }
}

} // namespace engine
