/*
 * Synthesizes the game's music and effects from code, with no audio files read. A name is looked
 * up in the track table or the effect table; its recipe adds tones, plucks and noise into a Mix,
 * which scales the sum to a chosen peak, and Render turns that into 16-bit samples. The seeds are
 * fixed per name, so a clip comes out alike each time at a given rate. The clips can be handed to
 * a ClipBank as background jobs or written out as WAV files.
 */
#include "fx/SoundRecipes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>

#include "engine/audio/WavFile.h"
#include "fx/Sound.h"

namespace {

constexpr float kTau = 6.28318530718f;

// Equal temperament: 0 gives 440 Hz, 12 gives 880 Hz and -9 about 261.6 Hz. Note numbers in the
// recipes below all count from here.
float Note(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

enum class Wave { Sine, Square, Triangle, Saw };

// A mono buffer the voices are mixed into. A looping buffer wraps what sounds past its end round to
// its start, so the loop point is as smooth as any other moment of the track.
class Mix {
public:
    // At least one sample is allocated, so the wrap in Add never divides by zero. Levels passed to
    // the voices are relative, since Take rescales the whole buffer.
    Mix(int rate, float seconds, uint32_t seed, bool loop = false)
        : rate_(rate), buf_(static_cast<size_t>(std::max(1.0f, seconds * static_cast<float>(rate))), 0.0f),
          seed_(seed | 1u), loop_(loop) {}

    // A tone gliding from f0 to f1 by equal ratios, as the ear hears pitch. Both must be above
    // zero. Attack and release are straight ramps in seconds, and vibrato is a fraction of the
    // frequency.
    void Tone(float start, float dur, float f0, float f1, Wave w, float amp, float attack = 0.005f,
              float release = 0.05f, float vibrato = 0.0f) {
        const size_t a = Index(start), n = Index(dur);
        float phase = 0;
        for (size_t i = 0; i < n; ++i) {
            const float t = Time(i);
            const float k = dur > 0 ? t / dur : 0;
            float f = f0 * std::pow(f1 / f0, k);
            // The wobble runs at 5.5 Hz and grows to full depth over the first quarter second.
            if (vibrato > 0) f *= 1.0f + vibrato * std::sin(kTau * 5.5f * t) * std::min(1.0f, t * 4.0f);
            // The phase is summed sample by sample instead of computed from the time, so a
            // changing pitch leaves no jumps in the wave. Keeping only the fraction holds it in
            // the 0 to 1 range that Shape expects.
            phase += f / static_cast<float>(rate_);
            phase -= std::floor(phase);
            const float env = std::min(1.0f, t / std::max(attack, 1e-4f)) *
                              std::clamp((dur - t) / std::max(release, 1e-4f), 0.0f, 1.0f);
            // Once a non-looping buffer is full, the later samples would fall past its end as
            // well, so the voice stops.
            if (!Add(a + i, amp * env * Shape(w, phase))) break;
        }
    }

    // An exponentially decaying tone: plucks, bells, basses.
    void Pluck(float start, float dur, float f, Wave w, float amp, float decay, float detune = 0.0f) {
        const size_t a = Index(start), n = Index(dur);
        // The second voice starts a quarter cycle ahead, so the pair is not in step at the attack.
        // It sounds only when detune is not 0.
        float phase = 0, phase2 = 0.25f;
        for (size_t i = 0; i < n; ++i) {
            const float t = Time(i);
            phase += f / static_cast<float>(rate_);
            phase -= std::floor(phase);
            float s = Shape(w, phase);
            if (detune != 0) {
                phase2 += f * (1.0f + detune) / static_cast<float>(rate_);
                phase2 -= std::floor(phase2);
                // The average of both voices keeps the level while they drift apart: 440 Hz with a
                // detune of 0.004 beats about 1.8 times a second.
                s = 0.5f * (s + Shape(w, phase2));
            }
            // Decay is a rate per second: at 5 the level is down to about 37% after 0.2 s. The
            // short ramps at both ends prevent clicks where the voice starts and is cut off.
            const float env = std::exp(-t * decay) * std::min(1.0f, t / 0.004f) *
                              std::clamp((dur - t) / 0.012f, 0.0f, 1.0f);
            if (!Add(a + i, amp * env * s)) break;
        }
    }

    // Noise through a one-pole low-pass whose cutoff falls from `bright` towards `dark`; `highPass`
    // takes the low end out of it (rattles, ticks, hats).
    void Noise(float start, float dur, float amp, float decay, float bright, float dark,
               bool highPass = false, float attack = 0.001f) {
        const size_t a = Index(start), n = Index(dur);
        float y = 0, low = 0;
        for (size_t i = 0; i < n; ++i) {
            const float t = Time(i);
            // The gap between bright and dark shrinks to about 55% after 0.1 s, so long noises
            // audibly darken while short ones stay bright.
            const float cutoff = dark + (bright - dark) * std::exp(-t * 6.0f);
            // This form keeps the factor between 0 and 1 for a positive cutoff, so the filter
            // stays stable even when a recipe's cutoff is above what a low sample rate can carry.
            const float alpha = 1.0f - std::exp(-kTau * cutoff / static_cast<float>(rate_));
            y += alpha * (Random() - y);
            float s = y;
            if (highPass) {
                // `low` follows the signal slowly, and subtracting it leaves the fast part. The
                // factor applies per sample, so the corner rises with the sample rate.
                low += 0.08f * (y - low);
                s = y - low;
            }
            // The closing fade lasts 0.01 s, so a shorter noise never reaches its full level: at
            // 0.004 s the fade starts from 0.4.
            const float env = std::exp(-t * decay) * std::min(1.0f, t / std::max(attack, 1e-4f)) *
                              std::clamp((dur - t) / 0.01f, 0.0f, 1.0f);
            if (!Add(a + i, amp * env * s)) break;
        }
    }

    // The pitch drop makes the thump: 160 Hz falls to 42 Hz, passing about 82 Hz halfway, with a
    // tiny noise burst as the beater's click.
    void Kick(float start, float amp) {
        Tone(start, 0.22f, 160.0f, 42.0f, Wave::Sine, amp, 0.002f, 0.12f);
        Noise(start, 0.012f, amp * 0.25f, 40.0f, 4000.0f, 2000.0f);
    }
    // Bright noise for the wires over a short falling tone for the drum's body.
    void Snare(float start, float amp) {
        Noise(start, 0.18f, amp, 16.0f, 9000.0f, 3000.0f, true);
        Tone(start, 0.09f, 230.0f, 170.0f, Wave::Triangle, amp * 0.45f, 0.002f, 0.06f);
    }
    void Hat(float start, float amp, float len = 0.05f) {
        Noise(start, len, amp, 70.0f, 16000.0f, 10000.0f, true);
    }

    // Scales the loudest sample to `peak`, which is what balances the clips against each other. A
    // silent buffer is left as it is, avoiding a division by zero. The samples are moved out, so
    // the Mix is finished afterwards.
    std::vector<float> Take(float peak) {
        float top = 0;
        for (float v : buf_)
            top = std::max(top, std::fabs(v));
        if (top > 0)
            for (float& v : buf_)
                v *= peak / top;
        return std::move(buf_);
    }

private:
    // Rounds down to a whole sample; a negative time counts as 0, as converting it to an unsigned
    // index would be undefined.
    size_t Index(float seconds) const {
        return static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(rate_));
    }
    float Time(size_t i) const { return static_cast<float>(i) / static_cast<float>(rate_); }
    // False means the sample lies past the end of a non-looping buffer and was dropped. A looping
    // one takes the index modulo its length: in 1000 samples, 1010 lands on 10.
    bool Add(size_t i, float v) {
        if (i >= buf_.size()) {
            if (!loop_) return false;
            i %= buf_.size();
        }
        buf_[i] += v;
        return true;
    }
    // One cycle for a phase from 0 to 1. Square and saw stop at 0.6 where sine and triangle reach
    // 1, because their strong overtones sound louder.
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
    // Uses the upper 24 bits of the state, giving values from -1 up to but not including 1. The
    // state advances per noise sample, so an added Noise call changes the noise of the calls after
    // it.
    float Random() {
        seed_ = seed_ * 1664525u + 1013904223u;
        return static_cast<float>(seed_ >> 8) / 8388608.0f - 1.0f;
    }

    int rate_;
    std::vector<float> buf_;
    uint32_t seed_;
    bool loop_;
};

enum class Groove { Gentle, Driving, Pounding };

// Tracks fills this by position, so the field order here must match the table there.
struct Track {
    float bpm;
    int root; // semitones from A4 of the key's root
    bool minor;
    std::array<int, 4> chords; // scale degrees (0-based) of the bars, played twice
    Wave lead;
    Groove groove;
    // Feeds both the melody draws and the noise of the drums.
    uint32_t seed;
};

// Semitones above the root for the seven scale degrees; `degree` relies on there being exactly
// seven.
constexpr int kMajor[] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[] = {0, 2, 3, 5, 7, 8, 10};

// Renders eight bars of four beats as a seamless loop: the four chords twice over, each bar with
// bass, chords, melody and drums. At 150 bpm a beat is 0.4 s and the loop lasts 12.8 s.
std::vector<float> RenderTrack(const Track& tr, int rate) {
    const float beat = 60.0f / tr.bpm;
    const int bars = 8;
    Mix m(rate, beat * 4.0f * bars, tr.seed, true);
    const int* scale = tr.minor ? kMinor : kMajor;
    // Turns a scale degree into semitones and carries whole octaves: degree 8 in minor is 2 + 12 =
    // 14. Negative degrees round down, so -1 in major gives 11 - 12 = -1.
    auto degree = [&](int d) { return scale[((d % 7) + 7) % 7] + 12 * (d < 0 ? (d - 6) / 7 : d / 7); };
    uint32_t rng = tr.seed;
    // Separate from the noise generator in Mix, whose draws depend on the sample rate; this way
    // the tune is the same at any rate.
    auto next = [&rng](uint32_t n) {
        rng = rng * 1103515245u + 12345u;
        return (rng >> 16) % n;
    };
    // A two-bar melodic cell from chord tones, repeated with a variation in the second half.
    std::array<int, 16> cell{};
    std::array<bool, 16> rest{};
    for (int i = 0; i < 16; ++i) {
        cell[static_cast<size_t>(i)] = static_cast<int>(next(5));
        // Even eighths never rest. Slots 3, 7, 11 and 15 rest about half the time, the other odd
        // ones about a quarter. The second draw is skipped when the first already decides, so
        // changing a condition shifts all later draws and with them the tune.
        rest[static_cast<size_t>(i)] = (i % 4 == 3 && next(3) == 0) || (i % 2 == 1 && next(4) == 0);
    }
    const float eighth = beat * 0.5f;
    for (int bar = 0; bar < bars; ++bar) {
        const float t0 = static_cast<float>(bar) * 4.0f * beat;
        const int chord = tr.chords[static_cast<size_t>(bar % 4)];
        // Every second scale degree from the chord's root: chord 4 in major is 7, 11, 14
        // semitones.
        const int triad[3] = {degree(chord), degree(chord + 2), degree(chord + 4)};
        // Bass: root and fifth on eighths, pushed on the off-beats when driving.
        for (int e = 0; e < 8; ++e) {
            // Leaves the gentle bass with the four beats, and so without the fifths, which fall on
            // odd eighths.
            if (tr.groove == Groove::Gentle && e % 2 == 1) continue;
            // Two octaves below the key. With root 0 and the first chord, the eighths play -24
            // (110 Hz), the fourth and eighth are a fifth higher at -17, and the seventh jumps to
            // -12 outside the gentle groove.
            const int n = tr.root - 24 + triad[0] + ((e % 4 == 3) ? 7 : 0) +
                          (e == 6 && tr.groove != Groove::Gentle ? 12 : 0);
            const float len = tr.groove == Groove::Gentle ? beat * 0.95f : eighth * 0.9f;
            m.Pluck(t0 + static_cast<float>(e) * eighth, len, Note(n), Wave::Triangle, 0.34f, 5.0f);
            // A faint saw an octave higher, so the bass line can still be heard on small speakers.
            m.Pluck(t0 + static_cast<float>(e) * eighth, len, Note(n + 12), Wave::Saw, 0.06f, 9.0f);
        }
        // Chords: a soft pad, stabbed on the off-beats when driving.
        for (int k = 0; k < 3; ++k) {
            const float f = Note(tr.root - 12 + triad[k]);
            if (tr.groove == Groove::Gentle) {
                // A quarter second of attack and a longer release let one bar's chord melt into
                // the next instead of striking.
                m.Tone(t0, beat * 4.0f, f, f, Wave::Triangle, 0.035f, 0.25f, 0.4f);
            } else {
                for (int s = 0; s < 4; ++s)
                    m.Pluck(t0 + (static_cast<float>(s) + 0.5f) * beat, beat * 0.4f, f, Wave::Saw, 0.04f,
                            10.0f, 0.004f);
            }
        }
        // Melody on eighths.
        const bool variation = bar >= 4;
        for (int i = 0; i < 8; ++i) {
            // Even bars play slots 0 to 7 of the cell, odd bars 8 to 15.
            const size_t c = static_cast<size_t>((bar % 2) * 8 + i);
            if (rest[c]) continue;
            int tone = cell[c];
            // In bars 4 to 7 the last four eighths move two places on within the five tones, so 0
            // becomes 2 and 3 becomes 0; the rests stay where they were.
            if (variation && i >= 4) tone = (tone + 2) % 5;
            // Chord tones and the scale steps between them, an octave above the pad.
            const int step = chord + (tone == 4 ? 7 : tone * 2 - (tone == 3 ? 1 : 0));
            // Tones 0 to 4 stand for the scale steps 0, 2, 4, 5 and 7 above the chord's root, so
            // the tune follows the chords.
            const int n = tr.root + degree(step);
            // A note before a rest rings through it, and so does the bar's last eighth. In the
            // final bar that one runs 0.45 beat past the end and wraps round to the loop's start.
            const bool longNote = i == 7 || (i % 2 == 0 && c + 1 < 16 && rest[c + 1]);
            const float len = longNote ? beat * 0.95f : eighth * 0.9f;
            m.Pluck(t0 + static_cast<float>(i) * eighth, len, Note(n), tr.lead, 0.16f, longNote ? 3.0f : 6.0f,
                    0.003f);
        }
        // Drums.
        for (int b = 0; b < 4; ++b) {
            const float tb = t0 + static_cast<float>(b) * beat;
            // Gentle and driving differ mainly in the kick, on beats 0 and 2 or on all four; the
            // snare keeps beats 1 and 3 in each groove.
            switch (tr.groove) {
            case Groove::Gentle:
                if (b % 2 == 0) m.Kick(tb, 0.45f);
                if (b % 2 == 1) m.Snare(tb, 0.16f);
                m.Hat(tb + eighth, 0.06f);
                break;
            case Groove::Driving:
                m.Kick(tb, 0.55f);
                if (b % 2 == 1) m.Snare(tb, 0.3f);
                m.Hat(tb, 0.04f);
                m.Hat(tb + eighth, 0.08f);
                break;
            case Groove::Pounding:
                m.Kick(tb, 0.6f);
                // Three quarters into the beat, a softer kick that leads into the next one.
                m.Kick(tb + eighth * 1.5f, 0.35f);
                if (b % 2 == 1) m.Snare(tb, 0.34f);
                for (int q = 0; q < 4; ++q)
                    m.Hat(tb + static_cast<float>(q) * beat * 0.25f, q % 2 ? 0.05f : 0.035f, 0.035f);
                break;
            }
        }
    }
    return m.Take(0.6f);
}

// Gives an effect its noise seed from its name, so renaming an effect changes its noise. The cast
// to an unsigned byte keeps the result the same whether char is signed or not.
uint32_t Hash(std::string_view s) {
    uint32_t h = 2166136261u;
    for (char c : s)
        h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

using Effect = std::function<std::vector<float>(int rate, uint32_t seed)>;

// The five impacts share a length of 0.25 s and a peak of 0.8, so they can replace each other at
// equal loudness. Kinds beyond 3 fall to the clang.
std::vector<float> Hit(int rate, uint32_t seed, int kind) {
    Mix m(rate, 0.25f, seed);
    switch (kind) {
    case 0: // punch: a low thump with a short smack
        m.Tone(0, 0.14f, 170.0f, 60.0f, Wave::Sine, 0.8f, 0.001f, 0.08f);
        m.Noise(0, 0.06f, 0.5f, 40.0f, 6000.0f, 1500.0f);
        break;
    case 1: // slap: bright and short
        m.Noise(0, 0.09f, 0.8f, 45.0f, 12000.0f, 4000.0f, true);
        m.Tone(0, 0.05f, 400.0f, 250.0f, Wave::Triangle, 0.3f, 0.001f, 0.03f);
        break;
    case 2: // thud: dark and heavy
        m.Tone(0, 0.2f, 120.0f, 45.0f, Wave::Sine, 0.9f, 0.002f, 0.1f);
        m.Noise(0, 0.12f, 0.4f, 22.0f, 2500.0f, 500.0f);
        break;
    case 3: // crunch: gritty, buzzing low end
        m.Tone(0, 0.12f, 110.0f, 70.0f, Wave::Square, 0.45f, 0.001f, 0.06f);
        m.Noise(0, 0.14f, 0.6f, 28.0f, 8000.0f, 2000.0f);
        break;
    default: // clang: a weapon ringing on armour
        m.Noise(0, 0.04f, 0.5f, 60.0f, 10000.0f, 5000.0f, true);
        // The three pitches are not whole multiples of each other, which makes the ring metallic;
        // the higher ones die away sooner.
        m.Pluck(0, 0.24f, 820.0f, Wave::Sine, 0.35f, 16.0f);
        m.Pluck(0, 0.24f, 1187.0f, Wave::Sine, 0.25f, 19.0f);
        m.Pluck(0, 0.2f, 1730.0f, Wave::Sine, 0.15f, 24.0f);
        m.Tone(0, 0.08f, 150.0f, 80.0f, Wave::Sine, 0.4f, 0.001f, 0.05f);
        break;
    }
    return m.Take(0.8f);
}

// The recipes by clip name, built on first use; C++ makes that safe when several threads arrive
// together. The keys must match FxName, or the effect renders as nothing. std::less<> lets a
// string_view be looked up without making a string.
const std::map<std::string, Effect, std::less<>>& Effects() {
    static const std::map<std::string, Effect, std::less<>> effects = {
        {"PressButton",
         [](int rate, uint32_t seed) {
             Mix m(rate, 0.08f, seed);
             m.Noise(0, 0.006f, 0.4f, 200.0f, 9000.0f, 6000.0f, true);
             m.Pluck(0, 0.07f, 1250.0f, Wave::Sine, 0.7f, 55.0f);
             m.Pluck(0, 0.05f, 2500.0f, Wave::Sine, 0.15f, 80.0f);
             return m.Take(0.5f);
         }},
        {"StartFight",
         [](int rate, uint32_t seed) {
             Mix m(rate, 1.0f, seed);
             // A major chord climbing at 0.08 s intervals. The kick and crash come at 0.32 s,
             // exactly where a fifth note would stand.
             const int notes[] = {-9, -5, -2, 3};
             for (int i = 0; i < 4; ++i)
                 m.Pluck(0.08f * static_cast<float>(i), 0.5f, Note(notes[i]), Wave::Square, 0.25f, 5.0f,
                         0.004f);
             m.Kick(0.32f, 0.8f);
             m.Noise(0.32f, 0.65f, 0.35f, 5.0f, 12000.0f, 3000.0f, true);
             return m.Take(0.8f);
         }},
        {"BomExplore",
         [](int rate, uint32_t seed) {
             Mix m(rate, 1.3f, seed);
             // The cutoff sinks from 6000 to 180 Hz, so the blast opens as a crack and trails off
             // as a rumble, carried by the deep sine below.
             m.Noise(0, 1.3f, 1.0f, 3.2f, 6000.0f, 180.0f, false, 0.003f);
             m.Tone(0, 0.7f, 85.0f, 28.0f, Wave::Sine, 1.1f, 0.003f, 0.4f);
             m.Tone(0, 0.25f, 160.0f, 60.0f, Wave::Triangle, 0.4f, 0.002f, 0.15f);
             m.Noise(0.05f, 0.6f, 0.25f, 7.0f, 3000.0f, 600.0f);
             return m.Take(0.9f);
         }},
        {"KnifeFall",
         [](int rate, uint32_t seed) {
             Mix m(rate, 0.45f, seed);
             // The slow attack makes a whoosh; the two high plucks at 0.22 s are the blade
             // landing.
             m.Noise(0, 0.25f, 0.4f, 8.0f, 12000.0f, 3000.0f, true, 0.05f);
             m.Pluck(0.22f, 0.22f, 2400.0f, Wave::Sine, 0.3f, 18.0f);
             m.Pluck(0.22f, 0.22f, 3550.0f, Wave::Sine, 0.15f, 22.0f);
             return m.Take(0.6f);
         }},
        {"SomethingFall",
         [](int rate, uint32_t seed) {
             Mix m(rate, 0.5f, seed);
             m.Tone(0, 0.3f, 700.0f, 160.0f, Wave::Triangle, 0.35f, 0.005f, 0.05f);
             // Starts just before the falling whistle ends at 0.3 s, so the thump closes the fall
             // without a gap.
             m.Kick(0.28f, 0.6f);
             return m.Take(0.7f);
         }},
        {"Hit1", [](int rate, uint32_t seed) { return Hit(rate, seed, 0); }},
        {"Hit2", [](int rate, uint32_t seed) { return Hit(rate, seed, 1); }},
        {"Hit3", [](int rate, uint32_t seed) { return Hit(rate, seed, 2); }},
        {"Hit4", [](int rate, uint32_t seed) { return Hit(rate, seed, 3); }},
        {"Hit5", [](int rate, uint32_t seed) { return Hit(rate, seed, 4); }},
        {"Combo1",
         [](int rate, uint32_t seed) {
             Mix m(rate, 0.35f, seed);
             // Two notes a fifth apart; Combo2 plays three and climbs a full octave, so the bigger
             // combo sounds higher.
             m.Pluck(0, 0.15f, Note(3), Wave::Square, 0.22f, 12.0f);
             m.Pluck(0.1f, 0.22f, Note(10), Wave::Square, 0.22f, 10.0f);
             return m.Take(0.6f);
         }},
        {"Combo2",
         [](int rate, uint32_t seed) {
             Mix m(rate, 0.45f, seed);
             m.Pluck(0, 0.15f, Note(3), Wave::Square, 0.22f, 12.0f);
             m.Pluck(0.09f, 0.15f, Note(7), Wave::Square, 0.22f, 12.0f);
             m.Pluck(0.18f, 0.25f, Note(15), Wave::Square, 0.22f, 9.0f);
             return m.Take(0.6f);
         }},
        {"Win",
         [](int rate, uint32_t seed) {
             // A fanfare: a rising call, a held major chord and a drum roll into it.
             Mix m(rate, 2.2f, seed);
             const int notes[] = {-9, -5, -2, 3, -2, 3};
             // The gap after the fourth note leaves room for the drum roll from 0.52 s; the last
             // note, the held chord and the kick land together at 0.78 s.
             const float at[] = {0.0f, 0.13f, 0.26f, 0.39f, 0.65f, 0.78f};
             for (int i = 0; i < 6; ++i) {
                 const bool last = i == 5;
                 const float dur = last ? 1.3f : 0.3f;
                 m.Pluck(at[i], dur, Note(notes[i]), Wave::Square, 0.22f, last ? 1.8f : 6.0f, 0.004f);
                 m.Pluck(at[i], dur, Note(notes[i] + 12), Wave::Sine, 0.1f, last ? 1.8f : 6.0f);
             }
             for (int k : {-9, -5, -2})
                 m.Tone(0.78f, 1.35f, Note(k - 12), Note(k - 12), Wave::Triangle, 0.12f, 0.02f, 0.6f);
             // Six strokes 0.042 s apart grow from 0.08 to 0.18, the last at 0.73 s, just ahead of
             // the final chord.
             for (int r = 0; r < 6; ++r)
                 m.Snare(0.52f + 0.042f * static_cast<float>(r), 0.08f + 0.02f * static_cast<float>(r));
             m.Kick(0.78f, 0.6f);
             m.Noise(0.78f, 1.2f, 0.15f, 3.0f, 14000.0f, 7000.0f, true);
             return m.Take(0.8f);
         }},
        {"Fail1",
         [](int rate, uint32_t seed) {
             // A sad fall: four slow minor steps down, the last one sagging.
             Mix m(rate, 1.6f, seed);
             const int notes[] = {-2, -4, -5, -9};
             for (int i = 0; i < 4; ++i) {
                 const bool last = i == 3;
                 const float f = Note(notes[i]);
                 // Only the last note is held, and it slides to 0.94 of its pitch, a little over a
                 // semitone down.
                 m.Tone(0.28f * static_cast<float>(i), last ? 0.75f : 0.27f, f, last ? f * 0.94f : f,
                        Wave::Triangle, 0.35f, 0.01f, last ? 0.4f : 0.08f, 0.006f);
                 // The lower voice stays exactly an octave under the first through the slide, 0.47
                 // being half of 0.94.
                 m.Tone(0.28f * static_cast<float>(i), last ? 0.75f : 0.27f, f * 0.5f,
                        last ? f * 0.47f : f * 0.5f, Wave::Saw, 0.12f, 0.01f, last ? 0.4f : 0.08f);
             }
             return m.Take(0.7f);
         }},
        {"Kunai1",
         [](int rate, uint32_t seed) {
             Mix m(rate, 0.3f, seed);
             m.Noise(0, 0.22f, 0.5f, 6.0f, 14000.0f, 5000.0f, true, 0.06f);
             m.Tone(0, 0.2f, 1800.0f, 900.0f, Wave::Sine, 0.12f, 0.03f, 0.1f);
             return m.Take(0.6f);
         }},
        {"Merge",
         [](int rate, uint32_t seed) {
             // A shimmer: a fast rising sparkle of bell tones over a soft swell.
             Mix m(rate, 0.8f, seed);
             const int steps[] = {3, 7, 10, 15, 19, 22, 27};
             for (int i = 0; i < 7; ++i)
                 m.Pluck(0.045f * static_cast<float>(i), 0.5f, Note(steps[i]), Wave::Sine, 0.2f, 7.0f,
                         0.006f);
             // The swell glides up one octave under the bells.
             m.Tone(0, 0.6f, Note(-9), Note(3), Wave::Triangle, 0.12f, 0.15f, 0.3f);
             m.Noise(0.1f, 0.5f, 0.08f, 6.0f, 16000.0f, 11000.0f, true, 0.1f);
             return m.Take(0.65f);
         }},
        {"Coin",
         [](int rate, uint32_t seed) {
             Mix m(rate, 0.45f, seed);
             m.Pluck(0, 0.09f, Note(26), Wave::Triangle, 0.3f, 18.0f);
             // The second note rings to the end of the buffer, 0.07 + 0.38 = 0.45 s; lengthening
             // it needs a longer Mix. The sine above it adds sparkle an octave higher.
             m.Pluck(0.07f, 0.38f, Note(31), Wave::Triangle, 0.3f, 8.0f);
             m.Pluck(0.07f, 0.38f, Note(43), Wave::Sine, 0.06f, 12.0f);
             return m.Take(0.55f);
         }},
        {"DiceRoll",
         [](int rate, uint32_t seed) {
             // Dice rattling in a cup and tumbling out: knocks that thin out.
             Mix m(rate, 0.9f, seed);
             // A generator of its own keeps the knock times independent of how many noise samples
             // were drawn, and so of the sample rate.
             uint32_t r = seed;
             float t = 0;
             for (int i = 0; i < 14 && t < 0.8f; ++i) {
                 r = r * 1664525u + 1013904223u;
                 const float jitter = static_cast<float>((r >> 20) % 100) / 100.0f;
                 const float amp = 0.6f - 0.03f * static_cast<float>(i);
                 m.Noise(t, 0.03f, amp, 90.0f, 7000.0f, 3500.0f, true);
                 m.Pluck(t, 0.03f, 1300.0f + 900.0f * jitter, Wave::Triangle, amp * 0.4f, 120.0f);
                 // The random part spreads the knocks and the last term slows them: the first gap
                 // is 25 to 75 ms, the eleventh 85 to 135 ms.
                 t += 0.025f + 0.05f * jitter + 0.006f * static_cast<float>(i);
             }
             return m.Take(0.6f);
         }},
        {"WheelTick",
         [](int rate, uint32_t seed) {
             Mix m(rate, 0.04f, seed);
             m.Noise(0, 0.004f, 0.6f, 300.0f, 12000.0f, 8000.0f, true);
             // Very steep decay, so ticks in quick succession stay separate.
             m.Pluck(0, 0.035f, 2600.0f, Wave::Sine, 0.5f, 140.0f);
             return m.Take(0.4f);
         }},
        {"LevelUp",
         [](int rate, uint32_t seed) {
             // An arpeggio up the major chord and a held chord to land on.
             Mix m(rate, 1.1f, seed);
             const int notes[] = {-9, -5, -2, 3, 7, 10};
             for (int i = 0; i < 6; ++i)
                 m.Pluck(0.07f * static_cast<float>(i), 0.3f, Note(notes[i]), Wave::Square, 0.18f, 7.0f,
                         0.004f);
             // The chord comes at 0.42 s, the slot after the sixth arpeggio note, and repeats the
             // last three notes of the climb.
             for (int k : {3, 7, 10})
                 m.Pluck(0.42f, 0.65f, Note(k), Wave::Triangle, 0.2f, 3.0f);
             m.Noise(0.42f, 0.5f, 0.08f, 5.0f, 15000.0f, 9000.0f, true);
             return m.Take(0.7f);
         }},
    };
    return effects;
}

// The keys must match SoundName. A name found here counts as a track for IsTrack, which also
// decides its place in the background queue.
const std::map<std::string, Track, std::less<>>& Tracks() {
    static const std::map<std::string, Track, std::less<>> tracks = {
        // Cheerful and bouncy: a major key, mid tempo, light drums.
        {"BGMMainMenu", {108, -9, false, {0, 4, 5, 3}, Wave::Triangle, Groove::Gentle, 11u}},
        // Driving battle tracks in keys and leads of their own.
        {"BGMInGame1", {126, 0, true, {0, 5, 2, 6}, Wave::Square, Groove::Driving, 23u}},
        {"BGMInGame2", {130, -7, true, {0, 3, 4, 0}, Wave::Saw, Groove::Driving, 37u}},
        {"BGMInGame3", {134, -5, false, {0, 3, 4, 5}, Wave::Square, Groove::Driving, 41u}},
        // Darker and faster: low minor key, pounding kick.
        {"BGMBoss", {150, -11, true, {0, 0, 5, 4}, Wave::Saw, Groove::Pounding, 53u}},
    };
    return tracks;
}

} // namespace

// Tracks first, then effects, taken from the enumerations so that a new member is picked up here
// by itself; it still needs a recipe above.
const std::vector<std::string>& SoundRecipes::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (int s = 0; s < kSoundCount; ++s)
            out.emplace_back(SoundName(static_cast<Sound>(s)));
        for (int f = 0; f < kFxCount; ++f)
            out.emplace_back(FxName(static_cast<Fx>(f)));
        return out;
    }();
    return names;
}

bool SoundRecipes::IsTrack(std::string_view name) {
    return Tracks().count(name) > 0;
}

// Tracks are looked up before effects, and an unknown name gives an empty buffer. Tracks bring
// their own seed; effects get the hash of their name.
std::vector<float> SoundRecipes::RenderMono(std::string_view name, int sampleRate) {
    sampleRate = std::clamp(sampleRate, 8000, 192000);
    if (auto t = Tracks().find(name); t != Tracks().end()) return RenderTrack(t->second, sampleRate);
    if (auto e = Effects().find(name); e != Effects().end()) return e->second(sampleRate, Hash(name));
    return {};
}

engine::PcmClip SoundRecipes::Render(std::string_view name, int sampleRate) {
    engine::PcmClip clip;
    clip.sampleRate = sampleRate;
    clip.channels = 1;
    std::vector<float> mono = RenderMono(name, sampleRate);
    clip.samples.reserve(mono.size());
    // Clamping before the conversion keeps a stray peak from overflowing 16 bits; 0.6 becomes
    // 19660.
    for (float v : mono)
        clip.samples.push_back(static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)));
    return clip;
}

void SoundRecipes::MakeInBackground(engine::ClipBank& bank) {
    std::vector<engine::ClipBank::Job> jobs;
    // Effects are short and wanted at once; the menu track plays at start; the battle tracks later.
    jobs.push_back({"BGMMainMenu", [] { return Render("BGMMainMenu"); }});
    // Each job holds its own copy of the name, as it runs after this loop has moved on.
    for (const std::string& n : Names())
        if (!IsTrack(n)) jobs.push_back({n, [n] { return Render(n); }});
    for (const std::string& n : Names())
        if (IsTrack(n) && n != "BGMMainMenu") jobs.push_back({n, [n] { return Render(n); }});
    bank.MakeInBackground(std::move(jobs));
}

// Stops at the first clip that cannot be written, with the reason left in `error` to the writer;
// files written before it remain. The error code overload keeps a folder problem from throwing.
bool SoundRecipes::WriteWavs(const std::string& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (const std::string& n : Names())
        if (!engine::WavFile::Write(Render(n), (std::filesystem::path(folder) / (n + ".wav")).string(),
                                    error))
            return false;
    return true;
}
