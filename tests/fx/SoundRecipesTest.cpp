// Every synthesised track and effect as a player would hear it: audible, never clipping, tracks that
// loop without a jump at the seam, effects that start and end quietly, and one recipe per name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/ClipBank.h"
#include "fx/Sound.h"
#include "fx/SoundRecipes.h"

namespace {

struct Level {
    float peak = 0;
    float rms = 0;
};

Level Measure(const std::vector<float>& s) {
    Level l;
    double sum = 0;
    for (float v : s) {
        l.peak = std::max(l.peak, std::fabs(v));
        sum += static_cast<double>(v) * v;
    }
    l.rms = s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
    return l;
}

// The step a loud moment of the track takes from one sample to the next: the 99th percentile.
float TypicalLoudStep(const std::vector<float>& s) {
    std::vector<float> d;
    d.reserve(s.size());
    for (size_t i = 1; i < s.size(); ++i)
        d.push_back(std::fabs(s[i] - s[i - 1]));
    std::nth_element(d.begin(), d.begin() + static_cast<long>(d.size() * 99 / 100), d.end());
    return d[d.size() * 99 / 100];
}

// Each clip is made once (at a lower rate, to keep the suite quick) and checked for everything.
TEST(SoundRecipes, EveryClipIsHeardNeverClipsAndTracksLoopWithoutAJump) {
    std::set<std::string> names(SoundRecipes::Names().begin(), SoundRecipes::Names().end());
    for (int s = 0; s < kSoundCount; ++s)
        EXPECT_TRUE(names.count(SoundName(static_cast<Sound>(s)))) << SoundName(static_cast<Sound>(s));
    for (int f = 0; f < kFxCount; ++f)
        EXPECT_TRUE(names.count(FxName(static_cast<Fx>(f)))) << FxName(static_cast<Fx>(f));

    for (const std::string& name : SoundRecipes::Names()) {
        SCOPED_TRACE(name);
        const std::vector<float> s = SoundRecipes::RenderMono(name, 22050);
        ASSERT_GT(s.size(), 100u);
        const Level l = Measure(s);
        EXPECT_GT(l.rms, 0.03f) << "too quiet to hear";
        EXPECT_LT(l.peak, 0.95f) << "too close to full scale";
        // Loud enough next to each other: no clip peaks at less than about half of the loudest.
        EXPECT_GT(l.peak, 0.35f);
        const double seconds = static_cast<double>(s.size()) / 22050.0;
        if (SoundRecipes::IsTrack(name)) {
            EXPECT_GT(seconds, 8.0);
            EXPECT_LT(seconds, 30.0);
            // The seam is a step like any other: no larger than the steps of the track's loud moments,
            // and the samples around it carry on the same slope rather than starting afresh.
            const float step = TypicalLoudStep(s);
            EXPECT_LE(std::fabs(s.front() - s.back()), step) << "a jump at the loop point";
            const float before = s[s.size() - 1] - s[s.size() - 2];
            const float across = s[0] - s[s.size() - 1];
            EXPECT_LE(std::fabs(across - before), 2.0f * step) << "a kink at the loop point";
        } else {
            EXPECT_LT(seconds, 2.5);
            // Starts and ends without a click.
            EXPECT_LT(std::fabs(s.front()), 0.05f);
            EXPECT_LT(std::fabs(s.back()), 0.02f);
        }
    }
}

TEST(SoundRecipes, TheSameNameGivesTheSameSamplesAndEachHitIsItsOwn) {
    EXPECT_EQ(SoundRecipes::Render("Hit2").samples, SoundRecipes::Render("Hit2").samples);
    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b) {
            const std::string ha = "Hit" + std::to_string(a + 1), hb = "Hit" + std::to_string(b + 1);
            EXPECT_NE(SoundRecipes::RenderMono(ha, 22050), SoundRecipes::RenderMono(hb, 22050)) << ha << hb;
        }
    EXPECT_TRUE(SoundRecipes::RenderMono("NoSuchClip").empty());
    const engine::PcmClip clip = SoundRecipes::Render("PressButton");
    EXPECT_EQ(clip.channels, 1);
    EXPECT_EQ(clip.sampleRate, SoundRecipes::kSampleRate);
}

TEST(SoundRecipes, TheWorkerAnnouncesEveryClipAtOnce) {
    engine::ClipBank bank;
    SoundRecipes::MakeInBackground(bank);
    for (const std::string& name : SoundRecipes::Names())
        EXPECT_TRUE(bank.Knows(name)) << name;
    // The bank going away stops its worker after the clip in hand.
}

} // namespace
